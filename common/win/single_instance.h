// Tells whether another copy of the program runs: the first copy owns a
// named mutex for as long as it runs, or until it lets go of it. How the
// system hands the name out tells who has it: a running copy owns a mutex
// that anyone may wait for; a name taken by another kind of object, or
// shut to this copy, was taken by something else.
#pragma once

#include <windows.h>

#include "common/win/owner.h"

#include <string>
#include <string_view>

namespace zolvan::win {

// A private namespace's handle, given back with ClosePrivateNamespace.
struct PrivateNamespaceTraits {
    using Value = HANDLE;
    static Value invalid() noexcept { return nullptr; }
    static void close(Value space) noexcept;
};
using PrivateNamespace = Owner<PrivateNamespaceTraits>;

class SingleInstance {
public:
    enum class Holder {
        Nobody,      // this copy has the flag
        AnotherCopy, // held, as a running copy holds it
        Stranger,    // taken as no copy takes it
    };

    // The flag `name`, such as "Local\\Program.Running", which any process
    // that may make objects there can take first. A flag the system refuses
    // for another reason leaves this copy running unguarded: a second copy
    // does less harm than a program that will not start.
    explicit SingleInstance(std::string_view name);

    // The flag `name` in the private namespace `space` bounded by the
    // Administrators group: only an administrator's process can make it, so
    // no one else can take the flag first. Where the system has no private
    // namespaces, the flag `fallbackName` as above. Throws Failure when the
    // system refuses the namespace or the flag.
    static SingleInstance ofAdministrators(std::string_view space, std::string_view name,
                                           std::string_view fallbackName);

    Holder holder() const { return holder_; }
    // Another copy runs, or something else took the flag.
    bool anotherRuns() const { return holder_ != Holder::Nobody; }
    // The flag's name as the system knows it.
    const std::string &name() const { return name_; }
    // Lets a new copy start while this one is still ending.
    void release();

private:
    SingleInstance() = default;
    // Takes the flag `name_`; false when the system refused it.
    bool take();

    // Declared first: the flag in it goes first.
    PrivateNamespace space_;
    KernelHandle mutex_;
    std::string name_;
    Holder holder_ = Holder::Nobody;
    bool owned_ = false;
};

} // namespace zolvan::win
