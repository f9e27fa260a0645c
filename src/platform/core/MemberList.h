#pragma once
// The members a subsystem walks every frame (animators, sound sources,
// mesh renderers, minimap markers), kept in the order they joined.
//
// Joining and leaving cost O(1): a member that leaves leaves a hole, and
// the holes are closed all at once when they make up half the list, never
// during a walk. So a member may leave (or join) while the list is being
// walked: a hole is skipped, and one that joins during a walk is visited in
// it. Many soldiers switching their muzzle flash on and off every few
// frames therefore cost nothing like a search of the whole list each.
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace fl {

template <class T>
class MemberList {
public:
    // False when `m` is a member already.
    bool add(T& m) {
        if (!index_.try_emplace(&m, items_.size()).second) return false;
        items_.push_back(&m);
        return true;
    }

    // False when `m` was not a member.
    bool remove(T& m) {
        const auto it = index_.find(&m);
        if (it == index_.end()) return false;
        items_[it->second] = nullptr;
        index_.erase(it);
        ++holes_;
        if (walking_ == 0) closeHoles();
        return true;
    }

    bool contains(const T& m) const { return index_.count(const_cast<T*>(&m)) != 0; }
    std::size_t size() const { return index_.size(); }
    bool empty() const { return index_.empty(); }

    // Calls fn(T&) for each member, in joining order.
    template <class Fn>
    void forEach(Fn&& fn) const {
        ++walking_;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (T* m = items_[i]) fn(*m);
        --walking_;
    }
    template <class Fn>
    void forEach(Fn&& fn) {
        static_cast<const MemberList&>(*this).forEach(fn);
        if (walking_ == 0) closeHoles();
    }

    // The members in joining order.
    std::vector<T*> members() const {
        std::vector<T*> out;
        out.reserve(size());
        forEach([&out](T& m) { out.push_back(&m); });
        return out;
    }

private:
    void closeHoles() {
        if (holes_ * 2 <= items_.size()) return;
        std::size_t kept = 0;
        for (T* m : items_) {
            if (!m) continue;
            index_[m] = kept;
            items_[kept++] = m;
        }
        items_.resize(kept);
        holes_ = 0;
    }

    std::vector<T*> items_;                  // joining order, with holes
    std::unordered_map<T*, std::size_t> index_; // member -> its slot in items_
    std::size_t holes_ = 0;
    mutable int walking_ = 0;
};

} // namespace fl
