#pragma once
// Reuse of small shared objects (event arguments) so a steady stream of them costs no heap
// work. Each type has its own list; `Acquire` hands out an entry nobody else holds any more
// (use count 1), after `Clear()`, or makes a new one. The scan starts where the last one
// ended, so handing out n objects that all came back costs O(n) in total.
//
// Pooled objects keep their last contents until they are handed out again (Clear runs then).

#include <memory>
#include <vector>

namespace fw {

class ReferencePool {
public:
    template <class T>
    static std::shared_ptr<T> Acquire() {
        List<T>& list = ListOf<T>();
        const std::size_t n = list.items.size();
        for (std::size_t k = 0; k < n; ++k) {
            std::size_t i = list.cursor + k;
            if (i >= n) i -= n;
            if (list.items[i].use_count() == 1) {
                list.cursor = i + 1 < n ? i + 1 : 0;
                list.items[i]->Clear();
                return list.items[i];
            }
        }
        auto made = std::make_shared<T>();
        list.items.push_back(made);
        list.cursor = 0;
        return made;
    }

    /// Entries held for T (in use or free).
    template <class T>
    static std::size_t Size() {
        return ListOf<T>().items.size();
    }
    /// Drops the entries of T nobody holds.
    template <class T>
    static void Shrink() {
        List<T>& list = ListOf<T>();
        std::erase_if(list.items, [](const std::shared_ptr<T>& p) { return p.use_count() == 1; });
        list.cursor = 0;
    }

private:
    template <class T>
    struct List {
        std::vector<std::shared_ptr<T>> items;
        std::size_t cursor = 0;
    };
    template <class T>
    static List<T>& ListOf() {
        static List<T> list;
        return list;
    }
};

}  // namespace fw
