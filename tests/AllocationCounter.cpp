#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#include <pthread.h>

namespace
{
    enum class Scope { none, allThreads, oneThread };

    std::atomic<Scope> scope { Scope::none };
    std::atomic<pthread_t> watched {};
    std::atomic<int> allocations { 0 };
    std::atomic<int> releases { 0 };

    // Called from inside the allocator: reads atomics and the thread's own pointer only.
    bool counted() noexcept
    {
        switch (scope.load (std::memory_order_acquire))
        {
            case Scope::allThreads: return true;
            case Scope::oneThread:  return pthread_equal (pthread_self(), watched.load (std::memory_order_relaxed)) != 0;
            case Scope::none:       break;
        }

        return false;
    }

    void noteAllocation() noexcept
    {
        if (counted())
            allocations.fetch_add (1, std::memory_order_relaxed);
    }

    void noteRelease (const volatile void* p) noexcept
    {
        if (p != nullptr && counted())
            releases.fetch_add (1, std::memory_order_relaxed);
    }

    void start (Scope s) noexcept
    {
        // A second counter while one counts is a fault of the test that makes it.
        if (scope.load() != Scope::none)
            std::abort();

        allocations = 0;
        releases = 0;
        watched.store (pthread_self(), std::memory_order_relaxed);
        scope.store (s, std::memory_order_release);
    }

    void stop() noexcept
    {
        scope.store (Scope::none, std::memory_order_release);
    }

    AllocationCounter::Counts current() noexcept
    {
        return { allocations.load(), releases.load() };
    }
}

namespace AllocationCounter
{
AllThreads::AllThreads() noexcept              { start (Scope::allThreads); }
AllThreads::~AllThreads()                      { stop(); }
Counts AllThreads::counts() const noexcept     { return current(); }

ThisThread::ThisThread() noexcept              { start (Scope::oneThread); }
ThisThread::~ThisThread()                      { stop(); }
Counts ThisThread::counts() const noexcept     { return current(); }
}

#if defined(__has_feature)
 #if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  #define KESTRUNE_SANITIZER_ALLOCATOR 1
 #endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
 #define KESTRUNE_SANITIZER_ALLOCATOR 1
#endif

#if KESTRUNE_SANITIZER_ALLOCATOR
// Under a sanitizer the allocator is the sanitizer's own, which calls a hook for every
// allocation and release of every kind; it must not be replaced (the sanitizer allocates
// through it before its own memory is ready).
#include <sanitizer/allocator_interface.h>

namespace
{
    void onAllocation (const volatile void*, size_t) { noteAllocation(); }
    void onRelease (const volatile void* p)          { noteRelease (p); }

    [[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (onAllocation, onRelease);
}
#else
// glibc lets a program supply its own malloc family and call the library's under its internal
// names. A bundle loaded later binds to these too: the program's symbols come first.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);
extern "C" void __libc_free (void*);

extern "C" void* malloc (size_t size)                    { noteAllocation(); return __libc_malloc (size); }
extern "C" void* calloc (size_t n, size_t size)          { noteAllocation(); return __libc_calloc (n, size); }
extern "C" void* realloc (void* p, size_t size)          { noteAllocation(); return __libc_realloc (p, size); }
extern "C" void* memalign (size_t alignment, size_t size) { noteAllocation(); return __libc_memalign (alignment, size); }
extern "C" void* aligned_alloc (size_t alignment, size_t size) { return memalign (alignment, size); }
extern "C" void free (void* p)                           { noteRelease (p); __libc_free (p); }

extern "C" int posix_memalign (void** result, size_t alignment, size_t size)
{
    if (alignment == 0 || alignment % sizeof (void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    void* p = memalign (alignment, size);

    if (p == nullptr)
        return ENOMEM;

    *result = p;
    return 0;
}

void* operator new (size_t size)
{
    if (void* p = malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* operator new[] (size_t size)                                  { return operator new (size); }
void* operator new (size_t size, const std::nothrow_t&) noexcept   { return malloc (size == 0 ? 1 : size); }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept { return malloc (size == 0 ? 1 : size); }
void operator delete (void* p) noexcept                             { free (p); }
void operator delete[] (void* p) noexcept                           { free (p); }
void operator delete (void* p, size_t) noexcept                     { free (p); }
void operator delete[] (void* p, size_t) noexcept                   { free (p); }
#endif
