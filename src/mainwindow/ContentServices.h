#pragma once

#include "legaldb/ValidityCheckProvider.h"

namespace pvx {

class BiometricLockManager;
class Clock;
class ConsentManager;
class DeadlineManager;
class DictaphoneCardController;
class InterfaceLanguage;
class LegalDatabaseUpdater;
class NotificationCenter;
class PipelineSchemaStore;
class PromptManager;
class ProposalScreen;
class ReaderPipeline;
class ScannerCardState;
class UserDefaults;

// What the main window's content works with: the application's long-lived services, made once by
// the application and handed down to the window's state, its root and its cards. Every reference
// outlives the window.
struct ContentServices
{
    ReaderPipeline &pipeline;
    PipelineSchemaStore &schemas;
    UserDefaults &defaults;
    InterfaceLanguage &language;
    NotificationCenter &notifications;
    PromptManager &prompts;
    ConsentManager &consent;
    BiometricLockManager &lock;
    LegalDatabaseUpdater &databaseUpdater;
    // Made on the first check of a letter's citations.
    ValidityCheckProvider validity;
    ProposalScreen &proposal;
    // The scanner card's state, with the scanners found.
    ScannerCardState &scanner;
    // The dictaphone card's state, recorder and playback, with its operations.
    DictaphoneCardController &dictaphone;
    // The deadline book and the clock its screen counts days by. Absent (a window built without a
    // book), the deadlines card stays empty.
    DeadlineManager *deadlines = nullptr;
    const Clock *clock = nullptr;
};

}  // namespace pvx
