#pragma once
// The engine's memory for small blocks.
//
// A frame visits every soldier's objects, components, bodies and crowd
// agents in several passes, so what a large field costs is decided by how
// many cache lines and memory pages those span. The heap takes memory from
// the system in 2 MB regions, asked for as large pages (one page-table
// entry covers a whole region), and gives each size class 64 KB runs of
// neighbouring slots from them. A freed slot goes back on its class's list
// and is the first reused. Nothing is handed back to the system.
//
// Every C++ allocation of the program comes here (the replaceable global
// operator new, except under the sanitizers, which need their own), and
// so do those of the physics and navigation libraries, through the hooks
// they offer. Blocks above 8 KB go to the system allocator.
#include <cstddef>

namespace fl::heap {

inline constexpr std::size_t kLargestSmall = 8192; // bytes; above this the system allocator serves

// Never null: throws std::bad_alloc when the system has no memory left.
void* allocate(std::size_t size);
void* tryAllocate(std::size_t size) noexcept;
// Any block `allocate` returned (its size is found from where it lies).
void release(void* p) noexcept;

// For objects a weak reference may still read after they die: the memory
// stays readable for good, also above kLargestSmall (Object.h).
void* allocateKept(std::size_t size);
void releaseKept(void* p, std::size_t size) noexcept;

} // namespace fl::heap
