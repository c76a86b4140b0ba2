#pragma once

#include <QString>

#include <initializer_list>
#include <vector>

namespace pvx {

// Shared libraries opened with dlopen when a feature first needs them, instead of being linked:
// a linked library is loaded, relocated and initialised at every start of the program, with
// everything it links in turn, whether or not the run ever uses it.
//
// Two kinds are opened this way. C libraries (SANE, libheif, ...) are called through a table of
// function pointers that the feature fills with resolve() (see FFmpegLibraries.h for the pattern).
// Libraries with C++ interfaces (Poppler's Qt interface, Qt Multimedia, ...) are linked into a
// module of ours instead (platformModulePath()), which hands out objects behind an interface that
// is declared in a header of this folder and defined there inline, so that the module needs nothing
// from the program and the program nothing from the library.
//
// The libraries stay open for the rest of the run: objects and callbacks from them may be about at
// any time, and their static data must outlive every user.
class SharedLibraries
{
public:
    // Opens each library in turn (a file name such as "libsane.so.1" is looked up as the dynamic
    // loader looks up linked libraries; a path is taken as it is), with every symbol bound now and
    // kept local to the library. Stops at the first that cannot be opened: failure() then says which
    // and why.
    explicit SharedLibraries(std::initializer_list<QString> names);
    explicit SharedLibraries(const std::vector<QString> &names);

    SharedLibraries(const SharedLibraries &) = delete;
    SharedLibraries &operator=(const SharedLibraries &) = delete;

    // Whether every library opened.
    bool isOpen() const { return m_failure.isEmpty(); }
    // Empty when every library opened; else the library and the loader's reason.
    const QString &failure() const { return m_failure; }

    // The address of `symbol` in the first library that has it; null when none does (or not every
    // library opened).
    void *resolve(const char *symbol) const;

    // Fills `slot` with `symbol` (typed as the slot is). When it is missing, records the name in
    // failure() and returns false; the first missing name is the one recorded.
    template<typename Function>
    bool resolveInto(Function *&slot, const char *symbol)
    {
        slot = reinterpret_cast<Function *>(resolve(symbol));
        if (!slot)
            noteMissing(symbol);
        return slot != nullptr;
    }

private:
    void open(const QString &name);
    void noteMissing(const char *symbol);

    std::vector<void *> m_handles;
    QString m_failure;
};

// The folder our own modules are loaded from: $PARLAVOX_MODULES_DIR when set; else the installed
// folder beside the program (<prefix>/lib/parlavox) when it exists; else the build tree's.
QString platformModuleDirectory();

// The path of our module `name` ("pdf" is "libpvx_module_pdf.so" in platformModuleDirectory()).
QString platformModulePath(const QString &name);

}  // namespace pvx
