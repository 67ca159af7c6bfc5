// The objects a host's own GDI hands the module as handles (the recording
// and browser hosts' pens and device contexts), each at an address that
// stays put while it lives.  GDI hands the handle of a deleted object out
// again, and so does the pool, but only once kHandleReuseDelay other
// objects were given back after it: a handle the module keeps past its
// object's deletion names no new object at once, as GDI's handles, which
// carry a generation, do not either.  A session of hours then holds as
// many objects as were alive at once, and the delay's, not one for every
// object it ever made, nor does the pen ledger (PenLedger.h), which keys
// its entries by the handle.  Plain C runtime; T is a plain value.
#pragma once

#include "standins/common/GrowArray.h"
#include "standins/common/HostRuntime.h"

constexpr int kHandleReuseDelay = 64;

template <typename T>
class HandlePool {
    static_assert(__is_trivially_copyable(T), "a handle's object is a plain value");

  public:
    HandlePool() = default;
    HandlePool(const HandlePool&) = delete;
    HandlePool& operator=(const HandlePool&) = delete;
    ~HandlePool() { Clear(); }

    // An object holding value: the storage of the one given back longest
    // ago, once the delay has passed, else a new one; null when no memory
    // can be had.
    T* Take(const T& value) {
        T* object = nullptr;
        if (given_.Count() - next_ > kHandleReuseDelay) {
            object = given_[next_++];
            if (next_ > kHandleReuseDelay && 2 * next_ > given_.Count()) Compact();
        } else {
            object = static_cast<T*>(malloc(sizeof(T)));
            if (object == nullptr) return nullptr;
            if (!made_.Append(object)) {
                free(object);
                return nullptr;
            }
        }
        *object = value;
        return object;
    }

    // The object is deleted: its storage waits to be handed out again.
    // When no memory can be had it is kept aside for good.
    void Give(T* object) { given_.Append(object); }

    // Frees every object, live or given back.
    void Clear() {
        for (int i = 0; i < made_.Count(); ++i) free(made_[i]);
        made_.Clear();
        given_.Clear();
        next_ = 0;
    }

  private:
    // The objects still waiting move to the front.
    void Compact() {
        const int waiting = given_.Count() - next_;
        for (int i = 0; i < waiting; ++i) given_[i] = given_[next_ + i];
        while (given_.Count() > waiting) given_.RemoveAt(given_.Count() - 1);
        next_ = 0;
    }

    GrowArray<T*> made_;   // every object, to free them
    GrowArray<T*> given_;  // given back, the oldest from next_ on
    int next_ = 0;
};
