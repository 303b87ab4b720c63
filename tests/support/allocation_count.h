// Counts every heap allocation of the program, the libraries' included.
// Include in exactly one source file of a program: it replaces malloc and
// the global operator new. Under AddressSanitizer, which owns malloc, nothing is
// replaced and the count stays 0: the tests still run, only their count is off.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <new>

static long allocationCount = 0;

#if defined(__SANITIZE_ADDRESS__)
#define ALLOCATION_COUNT_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ALLOCATION_COUNT_OFF 1
#endif
#endif

#ifndef ALLOCATION_COUNT_OFF

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);
extern "C" void __libc_free(void*);

extern "C" void* malloc(size_t n) {
  allocationCount += 1;
  return __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  allocationCount += 1;
  return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  allocationCount += 1;
  return __libc_realloc(p, n);
}
extern "C" void free(void* p) { __libc_free(p); }

void* operator new(size_t n) {
  void* p = malloc(n);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { free(p); }
void operator delete[](void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }
void operator delete[](void* p, size_t) noexcept { free(p); }
#endif
