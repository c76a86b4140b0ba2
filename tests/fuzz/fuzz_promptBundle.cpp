// A prompt bundle comes from the network, the cache and the history file. Decoding must accept or
// refuse every input (and say why it refused), never crash; a decoded bundle must pass through the
// checks and come back unchanged from its own encoding, alone and in a list.
#include "prompts/PromptValidation.h"
#include "prompts/RemotePromptBundle.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void checkValidation(const pvx::RemotePromptBundle &bundle)
{
    const pvx::PromptValidationResult result = pvx::validateBundle(bundle);
    qsizetype errors = 0;
    for (const pvx::PromptValidationIssue &issue : result.issues) {
        if (issue.field.isEmpty() || issue.message.isEmpty() || issue.id.isNull())
            std::abort();
        if (issue.severity == pvx::PromptValidationIssue::Severity::error)
            ++errors;
    }
    if (result.errors().size() != errors || result.hasErrors() != (errors > 0))
        std::abort();
    if (result.hasErrors() && result.joinedErrorMessages().isEmpty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    QString error;
    if (const std::optional<pvx::RemotePromptBundle> bundle = pvx::RemotePromptBundle::decode(bytes, &error)) {
        checkValidation(*bundle);
        (void)bundle->displayLabel();
        const std::optional<pvx::RemotePromptBundle> again = pvx::RemotePromptBundle::decode(bundle->encode());
        if (!again || *again != *bundle)
            std::abort();
    } else if (error.isEmpty()) {
        std::abort();
    }

    error.clear();
    if (const std::optional<QList<pvx::RemotePromptBundle>> list = pvx::RemotePromptBundle::decodeList(bytes, &error)) {
        for (const pvx::RemotePromptBundle &bundle : *list)
            checkValidation(bundle);
        const std::optional<QList<pvx::RemotePromptBundle>> again =
            pvx::RemotePromptBundle::decodeList(pvx::RemotePromptBundle::encodeList(*list));
        if (!again || *again != *list)
            std::abort();
    } else if (error.isEmpty()) {
        std::abort();
    }
    return 0;
}
