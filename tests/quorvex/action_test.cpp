/*
 * Checks two rules that users of Action depend on: when two actions count as equal, and when
 * invoking one really calls something. Equality lets a list recognise a callback it already holds.
 * Invoke returns true only if the call was made, so an empty action or one whose target is gone
 * gives false.
 */
#include "quorvex.platform.advertisement/Runtime/ActionManager/Action.h"

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace {

using Quorvex::Utils::Action;

// Not an engine component, which shows that binding a method doesn't require one.
struct Plain {
  int hits = 0;
  void Hit(int n) { hits += n; }
  void Other(int) {}
};

class Screen : public eng::Component {
 public:
  int hits = 0;
  void Hit(int n) { hits += n; }
};

int freeHits = 0;
void FreeHit(int n) {
  freeHits += n;
}

TEST(Action, EqualityFollowsTargetAndOperation) {
  Plain a, b;
  const auto aHit = Action<int>::Bind<&Plain::Hit>(a);
  // Serves as an identity through its address: two actions keyed with it match below although one
  // holds a closure and the other nullptr.
  const int key = 0;
  struct Case {
    const char* what;
    Action<int> x, y;
    bool equal;
  };
  // Copies of one closure stay equal, but two lambdas written alike don't, so whoever wants to
  // remove a closure later must keep the original.
  const Action<int> closure = [](int) {};
  const Case cases[] = {
      {"same method, same target", aHit, Action<int>::Bind<&Plain::Hit>(a), true},
      {"same method, other target", aHit, Action<int>::Bind<&Plain::Hit>(b), false},
      {"other method, same target", aHit, Action<int>::Bind<&Plain::Other>(a), false},
      {"a closure and its copy", closure, closure, true},
      {"two closures of the same code", [](int) {}, [](int) {}, false},
      {"same free function", Action<int>::Bind<&FreeHit>(), Action<int>::Bind<&FreeHit>(), true},
      {"same key", Action<int>::Keyed(&key, [](int) {}), Action<int>::Keyed(&key, nullptr), true},
      {"key and bound method", Action<int>::Keyed(&a, nullptr), aHit, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.x == c.y, c.equal) << c.what;
}

TEST(Action, InvokeCallsOnlyLiveNonEmptyActions) {
  eng::testing::TestEngine t;
  auto& screen = t.world().createObject("screen").addComponent<Screen>();
  const auto bound = Action<int>::Bind<&Screen::Hit>(screen);
  int closureHits = 0;
  const Action<int> owned(screen, [&](int n) { closureHits += n; });
  // A third way to tie an action to the screen, added to a finished closure. It shares its counter
  // with owned, so 3 + 4 gives the 7 expected below.
  const Action<int> weakened = Action<int>([&](int n) { closureHits += n; }).WeakTo(screen);

  EXPECT_TRUE(bound.Invoke(2));
  EXPECT_TRUE(owned.Invoke(3));
  EXPECT_TRUE(weakened.Invoke(4));
  EXPECT_EQ(screen.hits, 2);
  EXPECT_EQ(closureHits, 7);

  t.world().destroy(screen.gameObject());
  t.world().flush();
  EXPECT_FALSE(bound.TargetAlive());
  EXPECT_FALSE(bound.Invoke(1)) << "a destroyed target is skipped, never called";
  EXPECT_FALSE(owned.Invoke(1));
  EXPECT_FALSE(weakened.Invoke(1));
  EXPECT_EQ(closureHits, 7);

  EXPECT_FALSE(Action<int>().Invoke(1));
  EXPECT_FALSE(Action<int>(nullptr));
  EXPECT_FALSE(Action<int>(std::function<void(int)>{})) << "an empty function is a null action";
  // The counter is global and would carry over if the test ran twice in one process.
  freeHits = 0;
  EXPECT_TRUE(Action<int>::Bind<&FreeHit>().Invoke(5));
  EXPECT_EQ(freeHits, 5);
}

}  // namespace
