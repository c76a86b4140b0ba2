#pragma once

namespace pvx {

class Clock;
class DeadlineManager;
class InterfaceLanguage;

// What the deadline views are built with: the book, the clock their days are counted by, and the
// interface language they follow.
struct DeadlineViewServices
{
    DeadlineManager &manager;
    const Clock &clock;
    InterfaceLanguage &language;
};

}  // namespace pvx
