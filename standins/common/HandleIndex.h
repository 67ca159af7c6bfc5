// A map from a handle to the index of its newest entry, on the C runtime
// alone: open addressing, doubling at half load.  GDI hands out the handles
// of deleted objects again, so a handle added twice maps to the later index.
#pragma once

#include "standins/common/HostRuntime.h"

class HandleIndex {
  public:
    HandleIndex() = default;
    HandleIndex(const HandleIndex&) = delete;
    HandleIndex& operator=(const HandleIndex&) = delete;
    ~HandleIndex() { Clear(); }

    void Clear() {
        free(slots_);
        slots_ = nullptr;
        capacity_ = used_ = 0;
    }

    // False when no memory can be had; the handle is then not found later.
    bool Put(const void* handle, int index) {
        if (2 * (used_ + 1) > capacity_ && !Grow()) return false;
        Slot& slot = slots_[Probe(handle)];
        if (slot.handle == nullptr) ++used_;
        slot.handle = handle;
        slot.index = index;
        return true;
    }

    // The index last put for the handle, or -1.
    int Find(const void* handle) const {
        if (capacity_ == 0 || handle == nullptr) return -1;
        const Slot& slot = slots_[Probe(handle)];
        return slot.handle == handle ? slot.index : -1;
    }

  private:
    struct Slot {
        const void* handle;
        int index;
    };

    size_t Probe(const void* handle) const {
        uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(handle));
        hash *= 0x9e3779b97f4a7c15ull;
        size_t at = static_cast<size_t>(hash >> 32) & (capacity_ - 1);
        while (slots_[at].handle != nullptr && slots_[at].handle != handle)
            at = (at + 1) & (capacity_ - 1);
        return at;
    }

    bool Grow() {
        const size_t grown = capacity_ == 0 ? 64 : capacity_ * 2;
        Slot* old = slots_;
        const size_t oldCapacity = capacity_;
        slots_ = static_cast<Slot*>(malloc(grown * sizeof(Slot)));
        if (slots_ == nullptr) {
            slots_ = old;
            return false;
        }
        for (size_t i = 0; i < grown; ++i) slots_[i] = Slot{nullptr, -1};
        capacity_ = grown;
        used_ = 0;
        for (size_t i = 0; i < oldCapacity; ++i)
            if (old[i].handle != nullptr) Put(old[i].handle, old[i].index);
        free(old);
        return true;
    }

    Slot* slots_ = nullptr;
    size_t capacity_ = 0;
    size_t used_ = 0;
};
