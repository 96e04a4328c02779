// Linked into each plug-in object (not into the module library) when it carries
// its own copy of libstdc++.
//
// That copy allocates an emergency pool for exceptions thrown while memory is
// short when it is loaded, and nothing frees it when it is unloaded: every
// rescan of a host would leave 71 KiB behind. libstdc++ offers __freeres for
// exactly this (leak checkers call it at exit). The destructor runs when the
// host unloads us; its priority puts it after the destructors of our static
// objects, so nothing of ours throws any more once the pool is gone.
namespace __gnu_cxx {
void __freeres() noexcept;
}

namespace {
[[gnu::destructor(101)]] void release_exception_pool() { __gnu_cxx::__freeres(); }
}  // namespace
