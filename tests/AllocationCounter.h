#pragma once

// Counts the heap calls of the test program: malloc, calloc, realloc, the aligned allocations
// and operator new are allocations, free and operator delete of memory are releases. The
// counting sees the whole process, so it also sees what a plug-in bundle loaded into it
// allocates. Under AddressSanitizer or ThreadSanitizer it counts through the sanitizer's malloc
// hooks; otherwise the program supplies its own malloc family over glibc's.
//
// One counter counts at a time. Nothing in the counting allocates or takes a lock, so a counter
// may live on an audio thread.
namespace AllocationCounter
{
    struct Counts
    {
        int allocations = 0;
        int releases = 0;
    };

    // Counts the calls of every thread while it lives.
    class AllThreads
    {
    public:
        AllThreads() noexcept;
        ~AllThreads();

        Counts counts() const noexcept;
        int count() const noexcept { return counts().allocations; }

        AllThreads (const AllThreads&) = delete;
        AllThreads& operator= (const AllThreads&) = delete;
    };

    // Counts only the calls made on the thread that makes it, while it lives.
    class ThisThread
    {
    public:
        ThisThread() noexcept;
        ~ThisThread();

        Counts counts() const noexcept;

        ThisThread (const ThisThread&) = delete;
        ThisThread& operator= (const ThisThread&) = delete;
    };
}
