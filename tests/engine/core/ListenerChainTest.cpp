// The listener-chain rule that every event and message centre shares: adds during a broadcast
// count from the next one, removals at once, nested broadcasts see the outer snapshot.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ListenerChain.h"

namespace {

// The name is the whole identity of a listener, and one chain may hold the same name twice.
struct Probe {
    std::string name;
};

enum class Op { Add, Remove, Nested, Clear, Throw };
struct Step {
    Op op;
    std::string name;
};

struct Case {
    const char* what;
    std::vector<std::string> chain;  // registered before the first broadcast
    std::string actor;               // the listener that acts, during the first broadcast only
    std::vector<Step> steps;
    std::vector<std::string> first;   // calls of the first broadcast
    std::vector<std::string> second;  // calls of the next one
};

// Plays one Case: builds the chain, broadcasts, and lets the actor carry out its steps during the
// first broadcast. It keeps a reference to the case, which must therefore outlive it.
class Runner {
public:
    explicit Runner(const Case& c) : m_case(c) {
        for (const std::string& name : c.chain) m_chain.Add({name});
    }
    std::vector<std::string> Broadcast() {
        calls.clear();
        try {
            Run();
        } catch (const std::runtime_error&) {
            // The exception is caught here, outside the chain, and noted in the record, so the
            // next broadcast can show what state the chain was left in.
            calls.push_back("threw");
        }
        return calls;
    }
    std::size_t Count() const { return m_chain.Count(); }
    std::vector<std::string> calls;

private:
    // Separate from Broadcast so that a nested run appends to the same record instead of clearing
    // it.
    void Run() {
        m_chain.Broadcast([this](const Probe& p) {
            calls.push_back(p.name);
            if (!m_armed || p.name != m_case.actor) return;
            m_armed = false;  // act once: the nested broadcast and later ones only record
            for (const Step& s : m_case.steps) {
                switch (s.op) {
                    case Op::Add: m_chain.Add({s.name}); break;
                    // Takes the last match. In the chain a, b, a the first a removes the third
                    // entry, which has not run yet, so the calls are a, b.
                    case Op::Remove: m_chain.RemoveLast([&](const Probe& q) { return q.name == s.name; }); break;
                    // Runs to its end inside the outer call: a records itself, the nested run adds
                    // a and b, then the outer one goes on with b, giving a, a, b, b.
                    case Op::Nested: Run(); break;
                    case Op::Clear: m_chain.Clear(); break;
                    case Op::Throw: throw std::runtime_error("listener broke");
                }
            }
        });
    }
    const Case& m_case;
    eng::ListenerChain<Probe> m_chain;
    bool m_armed = true;
};

using V = std::vector<std::string>;
// In the last case c is added and b removed before the throw. The first broadcast records a and
// threw; the second calls a and c, so both changes survived the exception.
const Case kCases[] = {
    {"an add waits for the next broadcast", {"a", "b"}, "a", {{Op::Add, "c"}}, V{"a", "b"}, V{"a", "b", "c"}},
    {"removing itself", {"a", "b"}, "a", {{Op::Remove, "a"}}, V{"a", "b"}, V{"b"}},
    {"removing a later listener skips it at once", {"a", "b", "c"}, "a", {{Op::Remove, "c"}}, V{"a", "b"}, V{"a", "b"}},
    {"removing an earlier listener", {"a", "b", "c"}, "b", {{Op::Remove, "a"}}, V{"a", "b", "c"}, V{"b", "c"}},
    {"removing the last of two occurrences, not yet run", {"a", "b", "a"}, "a", {{Op::Remove, "a"}}, V{"a", "b"},
     V{"a", "b"}},
    {"removing a listener added in the same broadcast", {"a", "b"}, "a", {{Op::Add, "c"}, {Op::Remove, "c"}},
     V{"a", "b"}, V{"a", "b"}},
    {"a nested broadcast sees the outer snapshot", {"a", "b"}, "a", {{Op::Nested, ""}}, V{"a", "a", "b", "b"},
     V{"a", "b"}},
    {"a nested broadcast skips removed listeners", {"a", "b", "c"}, "a", {{Op::Remove, "c"}, {Op::Nested, ""}},
     V{"a", "a", "b", "b"}, V{"a", "b"}},
    {"a nested broadcast does not call pending adds", {"a", "b"}, "a", {{Op::Add, "c"}, {Op::Nested, ""}},
     V{"a", "a", "b", "b"}, V{"a", "b", "c"}},
    {"clearing stops the broadcast", {"a", "b"}, "a", {{Op::Add, "c"}, {Op::Clear, ""}}, V{"a"}, V{}},
    {"a throwing listener still settles the chain", {"a", "b"}, "a", {{Op::Add, "c"}, {Op::Remove, "b"}, {Op::Throw, ""}},
     V{"a", "threw"}, V{"a", "c"}},
};

TEST(ListenerChain, ChangesDuringABroadcastFollowOneRule) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Runner runner(c);
        EXPECT_EQ(runner.Broadcast(), c.first);
        EXPECT_EQ(runner.Broadcast(), c.second);
        // Nobody acts in the second broadcast, so every registered listener is called once and the
        // count equals the number of calls.
        EXPECT_EQ(runner.Count(), c.second.size());
    }
}

TEST(ListenerChain, FirstAndCountIncludePendingListeners) {
    eng::ListenerChain<Probe> chain;
    EXPECT_EQ(chain.First(), nullptr);
    // Removing from an empty chain reports false even though the predicate would accept anything.
    EXPECT_FALSE(chain.RemoveLast([](const Probe&) { return true; }));
    chain.Add({"a"});
    chain.Broadcast([&](const Probe& p) {
        // Only a may act; were b called as well, it would add another listener and spoil the
        // count.
        if (p.name != "a") return;
        chain.Add({"b"});
        EXPECT_TRUE(chain.RemoveLast([](const Probe& q) { return q.name == "a"; }));
        ASSERT_NE(chain.First(), nullptr);
        EXPECT_EQ(chain.First()->name, "b");  // only the pending one is left
        EXPECT_EQ(chain.Count(), 1u);
    });
    // The pending b outlives the broadcast in which it was added and a was removed.
    EXPECT_FALSE(chain.Empty());
}

}  // namespace
