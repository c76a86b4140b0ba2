// pvx_legal_refs TEXT-FILE
//
// Detects the legal references in a UTF-8 text file as the reader does (LegalReferenceEngine on
// the whole text) and prints their count. On standard error it also prints the detection's own
// time and rate, beside which bench/compare sets the rate of the whole process (start-up and file
// reading included). There is no reference tool; the goal is a rate.
#include "legalrefs/LegalReferenceEngine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pvx_legal_refs TEXT-FILE\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "pvx_legal_refs: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    try {
        const pvx::LegalReferenceEngine engine;
        QElapsedTimer timer;
        timer.start();
        const qsizetype found = engine.detectReferences(text).size();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        std::printf("%lld references\n", static_cast<long long>(found));
        std::fprintf(stderr, "detection: %.6f s, %.1f MB/s\n", seconds, double(bytes.size()) / 1e6 / seconds);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "pvx_legal_refs: %s\n", error.what());
        return 1;
    }
    return 0;
}
