#pragma once

#include <QString>

namespace pvx {

// Values fixed at build time that differ between deployments (backend, prompt bundle location,
// crash reporter). Each can be overridden at run time by the environment variable
// PARLAVOX_<NAME>, which is how tests point them at loopback. No secret is ever written here: the
// crash reporter's address (which carries its access key) is empty unless the environment or the
// build (-DPVX_CRASH_REPORTER_ADDRESS=...) provides it.
class BuildSettings
{
public:
    enum class Key {
        backendRoot,            // PARLAVOX_BACKEND_ROOT: host root of the service backend, no trailing "/"
        promptBundleHost,       // PARLAVOX_PROMPT_BUNDLE_HOST: host serving the raw prompt bundle files
        promptBundleOwner,      // PARLAVOX_PROMPT_BUNDLE_OWNER: owner of the "pvx-prompts" repository
        legalRepositoryPrefix,  // PARLAVOX_LEGAL_REPOSITORY_PREFIX: address prefix of an act's page
        crashReporterAddress,   // PARLAVOX_CRASH_REPORTER_ADDRESS: ingest address; empty = reporting off
        logSubsystem,           // PARLAVOX_LOG_SUBSYSTEM: subsystem text of the network log lines
        toolFolders,            // PARLAVOX_TOOL_FOLDERS: ":"-separated folders holding yt-dlp and ffmpeg
    };

    static QString value(Key key);
    static QString environmentName(Key key);
    static QString defaultValue(Key key);

    // The backend's API root: the host root followed by "/api".
    static QString apiRoot();
};

}  // namespace pvx
