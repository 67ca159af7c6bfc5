// A growing array of plain values on the C runtime alone: the stand-in host
// has no C++ library.  Elements move when it grows, so keep indices, not
// pointers, across an Append.
#pragma once

#include "standins/common/HostRuntime.h"

template <typename T>
class GrowArray {
  public:
    GrowArray() = default;
    GrowArray(const GrowArray&) = delete;
    GrowArray& operator=(const GrowArray&) = delete;
    ~GrowArray() { Clear(); }

    // False, and nothing appended, when no memory can be had.
    bool Append(const T& value) {
        if (count_ == capacity_) {
            const int grown = capacity_ == 0 ? 16 : capacity_ * 2;
            void* memory = realloc(items_, static_cast<size_t>(grown) * sizeof(T));
            if (memory == nullptr) return false;
            items_ = static_cast<T*>(memory);
            capacity_ = grown;
        }
        items_[count_++] = value;
        return true;
    }

    // Order is not kept: the last element takes the removed one's place.
    void RemoveAt(int i) { items_[i] = items_[--count_]; }

    void Clear() {
        free(items_);
        items_ = nullptr;
        count_ = capacity_ = 0;
    }

    int Count() const { return count_; }
    T& operator[](int i) { return items_[i]; }
    const T& operator[](int i) const { return items_[i]; }

  private:
    T* items_ = nullptr;
    int count_ = 0;
    int capacity_ = 0;
};
