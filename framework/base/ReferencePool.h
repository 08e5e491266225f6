#pragma once
// Reuse of small shared objects (event arguments) so a steady stream of them costs no heap
// work. Each type has its own list in the current world (a world context), so entries and
// whatever they last held never cross into another run and go with their world; without a
// current world every Acquire makes a fresh object. `Acquire` hands out an entry nobody else
// holds any more (use count 1), after `Clear()`, or makes a new one. The scan starts where the
// last one ended, so handing out n objects that all came back costs O(n) in total. A pool
// with every entry in use grows by half again at once.
//
// Pooled objects keep their last contents until they are handed out again (Clear runs then).

#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace fw {

class ReferencePool {
public:
    template <class T>
    static std::shared_ptr<T> Acquire() {
        List<T>* pool = ListOf<T>();
        if (!pool) return std::make_shared<T>();
        List<T>& list = *pool;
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
        // All in use: grow by half again, so a demand that creeps up to new peaks costs a few
        // rounds of allocation rather than one at every peak. The scan resumes at the spares.
        auto made = std::make_shared<T>();
        list.items.push_back(made);
        for (std::size_t k = 0; k < n / 2; ++k) list.items.push_back(std::make_shared<T>());
        list.cursor = n + 1 < list.items.size() ? n + 1 : 0;
        return made;
    }

    /// Entries the current world holds for T (in use or free); 0 without a world.
    template <class T>
    static std::size_t Size() {
        const List<T>* list = ListOf<T>();
        return list ? list->items.size() : 0;
    }
    /// Drops the current world's entries of T nobody holds.
    template <class T>
    static void Shrink() {
        List<T>* list = ListOf<T>();
        if (!list) return;
        std::erase_if(list->items, [](const std::shared_ptr<T>& p) { return p.use_count() == 1; });
        list->cursor = 0;
    }

private:
    template <class T>
    struct List {
        std::vector<std::shared_ptr<T>> items;
        std::size_t cursor = 0;
    };
    template <class T>
    static List<T>* ListOf() {
        eng::World* world = eng::World::Current();
        return world ? &world->Context<List<T>>() : nullptr;
    }
};

}  // namespace fw
