/*
 * Steps the engine frame by frame and checks what happens to objects, components, templates,
 * scenes and systems along the way. Recorder's hooks append lines to the shared g_events list, and
 * many tests compare that list with the exact sequence expected after SetActive, Destroy or
 * RunFrames. The fixture empties the list before each test body, and tests clear it again between
 * steps so that each check covers one step. The rest look at the resulting objects directly:
 * search order, world poses, cloned trees, scene contents and per-system frame counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "support/engine_fixture.h"

using namespace engine;

namespace {
// Outlives the single test, so LifecycleTest empties it during setup; otherwise one test would see
// the events of the one before.
std::vector<std::string> g_events;

// Logs each hook as label.Hook, reading the label at the moment the hook runs. A label assigned
// after AddComponent on an active object is therefore too late for Awake and OnEnable, which are
// logged with the default "r".
class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  void Update() override { g_events.push_back(label + ".Update"); }
  void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
  // One field description serves filling from a template, writing to JSON and cloning; a value of
  // the wrong type leaves label at its default.
  void Serialize(Archive& a) override { a.Field("label", label); }
  WF_COMPONENT_NAME(Recorder)
};
WF_REGISTER_COMPONENT(Recorder);

// Adds a Recorder to a fresh object during its first update.
class Spawner : public Component {
 public:
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    auto* g = GameObject::Create("spawned");
    // Switched off while the Recorder is added, so that Awake waits until the label is "s"; on an
    // active object the log would start with "r.Awake".
    g->SetActive(false);
    g->AddComponent<Recorder>()->label = "s";
    g->SetActive(true);
    // Logged after SetActive has returned, which shows that Awake and OnEnable ran inside that
    // call.
    g_events.push_back("spawned");
  }
};

class LifecycleTest : public wftest::EngineTest {
 protected:
  void AfterInit() override { g_events.clear(); }
};
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAcrossActivateDeactivateDestroy) {
  auto* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>();
  // The object is active, so Awake and OnEnable run inside AddComponent; Start waits for the first
  // frame.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  RunFrames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  g_events.clear();
  g->SetActive(false);
  RunFrames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));
  g_events.clear();
  g->SetActive(true);
  RunFrames(1);
  // Waking again repeats OnEnable but neither Awake nor Start, which run once in a component's
  // life.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnEnable", "r.Update", "r.LateUpdate"}));
  g_events.clear();
  // Weak references let the test see when the object and its component are gone without touching
  // freed memory through g or r.
  Weak<Recorder> wr(r);
  Weak<GameObject> wg(g);
  Destroy(g);
  EXPECT_TRUE(wg) << "destruction waits for the end of the frame";
  RunFrames(1);
  // The doomed object still gets Update and LateUpdate in its last frame; OnDisable and OnDestroy
  // follow at the end of it.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(wg);
  EXPECT_FALSE(wr);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  auto* g = GameObject::Create("a");
  g->SetActive(false);
  g->AddComponent<Recorder>();
  RunFrames(2);
  EXPECT_TRUE(g_events.empty());
  g->SetActive(true);
  // Activation wakes the component inside the SetActive call, with no frame needed; the two frames
  // before it logged nothing.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateFirstRunsNextFrame) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  RunFrames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"s.Awake", "s.OnEnable", "spawned", "s.Start", "s.LateUpdate"}))
      << "Start runs before the late update of the frame; Update waits for the next frame";
  g_events.clear();
  RunFrames(1);
  EXPECT_EQ(g_events, (std::vector<std::string>{"s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentDestroysChildrenFirst) {
  auto* parent = GameObject::Create("p");
  parent->AddComponent<Recorder>()->label = "p";
  auto* child = GameObject::Create("c", &parent->transform());
  child->AddComponent<Recorder>()->label = "c";
  RunFrames(1);
  g_events.clear();
  Weak<GameObject> wc(child);
  Destroy(parent);
  RunFrames(1);
  // The frame may log updates before the destruction, so just the last four events are compared.
  // The subtraction needs at least four entries in the list.
  std::vector<std::string> tail(g_events.end() - 4, g_events.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_FALSE(wc);
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButObjectStaysFindable) {
  auto* g = GameObject::Create("a");
  auto* r = g->AddComponent<Recorder>();
  RunFrames(1);
  g_events.clear();
  r->SetEnabled(false);
  RunFrames(2);
  // OnDisable comes from SetEnabled itself; the two frames after it add no update lines.
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));
  EXPECT_EQ(SceneManager::Find("a"), g);
}

TEST_F(LifecycleTest, BreadthFirstFindIncludesInactiveOnRequest) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", &root->transform());
  auto* x = GameObject::Create("x", &a->transform());
  GameObject::Create("target", &x->transform());  // depth 3, under the first child
  auto* b = GameObject::Create("b", &root->transform());
  auto* shallow = GameObject::Create("target", &b->transform());  // depth 2
  EXPECT_EQ(root->FindChild("target"), shallow) << "breadth first: the shallower match wins";
  // A third match at depth 1, but inactive. It wins when inactive objects are included; otherwise
  // the search goes on to the active one at depth 2.
  auto* hidden = GameObject::Create("target", &root->transform());
  hidden->SetActive(false);
  EXPECT_EQ(root->FindChild("target", true), hidden);
  EXPECT_EQ(root->FindChild("target", false), shallow);
  EXPECT_EQ(SceneManager::activeScene()->FindObject("target", false), shallow);
}

TEST_F(LifecycleTest, TransformKeepsWorldPoseOnReparent) {
  auto* p = GameObject::Create("p");
  p->transform().SetPosition(Vec3{10, 5, 0});
  p->transform().SetRotation(90);
  p->transform().SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("c");
  c->transform().SetPosition(Vec3{11, 5, 0});
  c->transform().SetParent(&p->transform());
  EXPECT_NEAR(c->transform().position().x, 11, 1e-4);
  EXPECT_NEAR(c->transform().position().y, 5, 1e-4);
  // Worked out: the world offset is (1, 0); undoing the 90° turn gives (0, -1), and dividing by
  // the scale of 2 gives (0, -0.5).
  EXPECT_NEAR(c->transform().localPosition().y, -0.5f, 1e-4) << "1 unit right of a parent turned 90° and scaled 2";
  // The other way round: (1, 0) scaled by 2 is (2, 0), turned 90° is (0, 2), and moved by the
  // parent's (10, 5) is (10, 7).
  Vec3 w = p->transform().TransformPoint({1, 0, 0});
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 7, 1e-4);
  Vec3 back = p->transform().InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST_F(LifecycleTest, TemplateInstantiateAndLiveCloneGiveEqualTrees) {
  auto t = Templates::Parse(R"({
    "name": "Cart", "tag": "Vehicle", "layer": 3, "position": [1, 2, 0], "rotation": 15,
    "components": [{"type": "Recorder", "label": "cart"}],
    "children": [
      {"name": "Wheel", "position": [0.5, -0.2], "components": [{"type": "Recorder", "label": "wheel"}]},
      {"name": "Seat", "active": false, "children": [{"name": "Cushion"}]}
    ]})");
  ASSERT_TRUE(t);
  GameObject* a = Instantiate(*t);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->tag(), "Vehicle");
  EXPECT_EQ(a->layer(), 3);
  EXPECT_EQ(a->GetComponent<Recorder>()->label, "cart");
  EXPECT_FALSE(a->FindChild("Seat")->activeSelf());
  // Cushion is not switched off itself; it is inactive because its parent Seat is.
  EXPECT_EQ(a->FindChild("Cushion")->activeInHierarchy(), false);
  GameObject* b = Instantiate(*a);
  EXPECT_EQ(b->name(), "Cart(Clone)");
  // Cloning adds "(Clone)" to the name, so the name is put back first; otherwise the two JSON
  // texts would differ in it.
  b->SetName("Cart");
  EXPECT_EQ(SerializeToJson(*a), SerializeToJson(*b));
}

TEST_F(LifecycleTest, MalformedTemplateWarnsAndGivesNothing) {
  EXPECT_EQ(Templates::Parse("{not json"), nullptr);
  // This text is valid JSON, so a template comes back despite its bad parts: the unknown component
  // is left out, the Recorder is still added, and both problems are logged.
  auto t = Templates::Parse(R"({"name": "x", "components": [{"type": "NoSuchThing"}, {"type": "Recorder", "label": 5}]})");
  ASSERT_TRUE(t);
  GameObject* g = Instantiate(*t);
  EXPECT_EQ(g->GetComponent<Recorder>()->label, "r") << "a field of the wrong type keeps its default";
  EXPECT_TRUE(Logged("unknown component type 'NoSuchThing'"));
  EXPECT_TRUE(Logged("field 'label' has the wrong type"));
}

TEST_F(LifecycleTest, TemplatesNamingOtherTemplatesWakeAfterTheWholeTreeExists) {
  const Template* cart = Templates::Load("Tests/Core/Cart");
  ASSERT_TRUE(cart);
  GameObject* g = Instantiate(*cart);
  ASSERT_TRUE(g);
  ASSERT_EQ(g->transform().childCount(), 2);
  EXPECT_EQ(g->FindChild("FrontWheel")->transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_FALSE(g->FindChild("SpareWheel")->activeSelf());
  // The labels "cart" and "wheel" already show in the Awake lines, so fields are filled in before
  // a component wakes.
  EXPECT_EQ(g_events, (std::vector<std::string>{"cart.Awake", "cart.OnEnable", "wheel.Awake", "wheel.OnEnable"}))
      << "the inactive spare does not wake";
}

TEST_F(LifecycleTest, SceneLoadsAtTheEndOfTheFrameAndReplacesTheOldOne) {
  auto* old = GameObject::Create("old");
  std::vector<std::string> changes;
  SceneManager::activeSceneChanged().Add([&](const std::string& a, const std::string& b) { changes.push_back(a + ">" + b); });
  // A true result means the load was accepted, not that it has happened; the old scene stays until
  // the frame ends.
  ASSERT_TRUE(SceneManager::LoadScene("Tests/CoreScene"));
  EXPECT_EQ(SceneManager::Find("old"), old) << "nothing changes before the end of the frame";
  RunFrames(1);
  EXPECT_EQ(SceneManager::Find("old"), nullptr);
  EXPECT_EQ(SceneManager::activeSceneName(), "Tests/CoreScene");
  GameObject* cart = SceneManager::Find("Cart");
  ASSERT_TRUE(cart);
  EXPECT_EQ(cart->transform().position(), (Vec3{5, 0, 0}));
  EXPECT_TRUE(SceneManager::Find("Sun"));
  EXPECT_EQ(changes, (std::vector<std::string>{"Untitled>Tests/CoreScene"}));
  // A scene path that climbs out of the content folders is turned down at once with false.
  EXPECT_FALSE(SceneManager::LoadScene("../outside"));
}

TEST_F(LifecycleTest, SurvivorsKeepTheirObjectsAcrossSceneChanges) {
  auto* keeper = GameObject::Create("keeper");
  SceneManager::DontDestroyOnLoad(keeper);
  auto op = SceneManager::LoadSceneAsync("Tests/CoreScene");
  // Starts below any real progress, so the first comparison passes; from then on progress may
  // stand still but not fall.
  float last = -1;
  while (!op->isDone) {
    EXPECT_GE(op->progress, last);
    last = op->progress;
    RunFrames(1);
  }
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::Find("keeper"), keeper);
}

namespace {
// A system that adds further systems from inside its own frame hook, as a scene's first layout made
// during a physics callback does.
struct CountingSystem : System {
  int begins = 0, renders = 0;
  // Set on the first system and left null on the ones it adds, so those do not add more in turn.
  std::vector<std::unique_ptr<CountingSystem>>* spawn = nullptr;
  void OnFrameBegin() override {
    ++begins;
    // The emptiness check makes the adding happen once, in the first frame.
    if (spawn && spawn->empty())
      for (int i = 0; i < 64; ++i) {  // enough to move the engine's list
        // The engine is given raw pointers, so each system has its own allocation and keeps its
        // address while this vector grows.
        spawn->push_back(std::make_unique<CountingSystem>());
        Engine::Get().AddSystem(spawn->back().get());
      }
  }
  void OnRender() override { ++renders; }
};
}  // namespace

TEST_F(LifecycleTest, ASystemAddedFromInsideAFrameHookRunsFromThatPassOn) {
  std::vector<std::unique_ptr<CountingSystem>> added;
  CountingSystem first;
  first.spawn = &added;
  Engine::Get().AddSystem(&first);
  RunFrames(2);
  ASSERT_EQ(added.size(), 64u);
  EXPECT_EQ(first.begins, 2);
  for (auto& s : added) {
    EXPECT_EQ(s->begins, 2) << "its first frame begins with it";
    EXPECT_EQ(s->renders, 2);
  }
  // The systems belong to this test, so the engine must drop its pointers to them before they are
  // destroyed on return.
  Engine::Get().RemoveSystem(&first);
  for (auto& s : added) Engine::Get().RemoveSystem(s.get());
}
