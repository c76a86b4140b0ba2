#include "support/TestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace pvx::test {
namespace {

std::map<std::string, TestRunner> &runners()
{
    static std::map<std::string, TestRunner> all;
    return all;
}

std::string testName(const char *sourceFile)
{
    std::string name = sourceFile;
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool registerTestProgram(const char *sourceFile, TestRunner runner)
{
    const std::string name = testName(sourceFile);
    if (!runners().emplace(name, runner).second) {
        std::fprintf(stderr, "two test classes registered under %s\n", name.c_str());
        std::abort();
    }
    return true;
}

} // namespace pvx::test

// `program <test> [Qt Test options]`; `program` alone lists the tests it holds.
int main(int argc, char *argv[])
{
    const auto &runners = pvx::test::runners();
    const auto found = argc > 1 ? runners.find(argv[1]) : runners.end();
    if (found == runners.end()) {
        if (argc > 1)
            std::fprintf(stderr, "no test named %s in this program\n", argv[1]);
        std::fprintf(stderr, "usage: %s <test> [Qt Test options]; the tests:\n", argc > 0 ? argv[0] : "test");
        for (const auto &entry : runners)
            std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The test runs as if it were its own program: its name is the application's default name,
    // and Qt Test sees only the options after it.
    QCoreApplication::setApplicationName(QString::fromStdString(found->first));
    std::vector<char *> arguments{argv[0]};
    for (int i = 2; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    return found->second(static_cast<int>(arguments.size()) - 1, arguments.data());
}
