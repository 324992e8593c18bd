// Object pools: rotation, re-pooling under a key, the three places a pool can live, bad parameters, and
// the pooling component that fills a pool from a template.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/configuration_temp_content.h"
#include "framework/pools/object_pooler.h"
#include "framework/pools/pooler_client.h"
#include "support/engine_fixture.h"

namespace {

using Vorlo::ObjectPooler;
using Vorlo::PoolerClient;

constexpr const char* kWrongParameters = "ThePooler: Wrong pooling parameters. Service denied.";
constexpr const char* kNullKey = "Null key passed to the ObjectPooler. It is seriously important that this matter be fixed.";
constexpr const char* kUnknownKey =
    "Non-existent key passed to the ObjectPooler. It is seriously important that this matter be fixed.";

// Each test starts from templates written to a temporary content folder that serves as the only
// content root. The pools are reached through static calls and found again by key, so a test needs
// no pooler object of its own.
class PoolTest : public wftest::EngineTest {
 protected:
  void Configure(engine::EngineOptions& o) override {
    content.Write("Effects/Spark.json", R"({"name": "Spark", "children": [{"name": "glow"}]})");
    // Client leaves out both the key and the pooling type, so its test sees the defaults: the
    // template's name as key, and the client's own transform as parent.
    content.Write("Effects/Client.json", R"({"name": "Client", "components": [
        {"type": "PoolerClient", "template": "Effects/Spark", "itemCount": 3, "order": 2}]})");
    // EagerClient spells out the key and a pooling type of 0, which puts its copies under the
    // always-alive holder.
    content.Write("Effects/EagerClient.json", R"({"name": "EagerClient", "components": [
        {"type": "PoolerClient", "template": "Effects/Spark", "poolingType": 0, "poolingKey": "sparks",
         "itemCount": 2, "order": -1}]})");
    // The scene-change test loads this scene by name, so it has to exist in the content folder.
    content.WriteScene("Next");
    o.contentRoots = {content.root()};
  }
  const engine::Template* Spark() { return engine::Templates::Load("Effects/Spark"); }

  wftest::TempContent content;
};

// Three copies give the cycle a, b, c, a, b, c. The test walks it past the wrap-around with one
// copy active, which shows that the active flag has no say in which copy comes next.
TEST_F(PoolTest, HandOutIsARotationWhateverTheCopiesAreDoing) {
  ObjectPooler::PoolAlwaysAlive(Spark(), "sparks", 3);
  ASSERT_EQ(ObjectPooler::PoolSize("sparks"), 3);
  engine::GameObject* a = ObjectPooler::GetNextGameObject("sparks");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->activeSelf()) << "copies wait inactive; the caller activates what it gets";
  EXPECT_EQ(a->transform().parent()->gameObject()->name(), "The Pooler");
  a->SetActive(true);  // in use, and still handed out again when its turn comes
  engine::GameObject* b = ObjectPooler::GetNextGameObject("sparks");
  engine::GameObject* c = ObjectPooler::GetNextGameObject("sparks");
  // A set drops duplicates, so a size of 3 means the first round handed out three different
  // objects.
  EXPECT_EQ(std::set<engine::GameObject*>({a, b, c}).size(), 3u);
  EXPECT_EQ(ObjectPooler::GetNextGameObject("sparks"), a);
  EXPECT_TRUE(a->activeSelf()) << "hand-out neither activates nor resets";
  EXPECT_EQ(ObjectPooler::GetNextGameObject("sparks"), b);

  // Five hand-outs have been made so far (a, b, c, a, b), so c is due next. If disabling restarted
  // the cycle, a would come back instead.
  ObjectPooler::DisableAll("sparks");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(ObjectPooler::GetNextGameObject("sparks"), c) << "disabling keeps the rotation's order";
  EXPECT_TRUE(warnings.empty());
}

TEST_F(PoolTest, PoolingAgainUnderAKeyReplacesTheOldCopies) {
  ObjectPooler::PoolAlwaysAlive(Spark(), "sparks", 2);
  // A weak reference can be asked later whether the copy still exists, where a raw pointer would
  // be left dangling.
  engine::Weak<engine::GameObject> old = ObjectPooler::GetNextGameObject("sparks");
  ObjectPooler::PoolAlwaysAlive(Spark(), "sparks", 4);
  engine::GameObject* fresh = ObjectPooler::GetNextGameObject("sparks");
  EXPECT_NE(fresh, old.get());
  EXPECT_EQ(ObjectPooler::PoolSize("sparks"), 4);
  // Destruction is only checked after a frame has run. The new copies can be handed out before
  // that.
  RunFrames(1);
  EXPECT_FALSE(old) << "the old copies are destroyed";
  // The holder keeps 4 children, not 2 + 4 = 6, so the replaced copies no longer hang under it.
  EXPECT_EQ(ObjectPooler::AlwaysAliveHolder()->childCount(), 4);
}

TEST_F(PoolTest, BadParametersAreRefusedWithAWarning) {
  struct Case {
    const engine::Template* t;
    const char* key;
    int count;
  };
  // Each row breaks one rule: no template, an empty key, a key of blanks only, a count of zero, a
  // negative count.
  const Case cases[] = {{nullptr, "k", 3}, {Spark(), "", 3}, {Spark(), " \t ", 3}, {Spark(), "k", 0}, {Spark(), "k", -2}};
  for (const Case& c : cases) {
    warnings.clear();
    ObjectPooler::PoolAlwaysAlive(c.t, c.key, c.count);
    ObjectPooler::PoolWithinScene(c.t, c.key, c.count);
    ObjectPooler::PoolUnderCustomTransform(c.t, c.key, &engine::GameObject::Create("P")->transform(), c.count);
    // The three pooling calls above must each add exactly one warning, whichever place the pool
    // would have lived in.
    EXPECT_EQ(warnings, std::vector<std::string>(3, kWrongParameters));
    EXPECT_FALSE(ObjectPooler::HasPool(c.key));
  }
  // Blank keys and unknown keys have separate texts. The four calls alternate between hand-out and
  // disabling, so both operations are checked against both texts, in order.
  warnings.clear();
  EXPECT_EQ(ObjectPooler::GetNextGameObject(" "), nullptr);
  ObjectPooler::DisableAll("");
  EXPECT_EQ(ObjectPooler::GetNextGameObject("never-pooled"), nullptr);
  // The list form of DisableAll reports an unknown key just as the single-key form does.
  ObjectPooler::DisableAll(std::vector<std::string>{"never-pooled"});
  EXPECT_EQ(warnings, (std::vector<std::string>{kNullKey, kNullKey, kUnknownKey, kUnknownKey}));
}

TEST_F(PoolTest, ArraysPoolPairsUpToTheShorterOne) {
  engine::GameObject* pattern = engine::GameObject::Create("Bullet");
  // Three sources meet two keys, so the third source is left out. Two pairs of 2 copies make the 4
  // children counted below.
  ObjectPooler::PoolAlwaysAlive({Spark(), pattern, Spark()}, {"first", "second"}, 2);
  EXPECT_EQ(ObjectPooler::PoolSize("first"), 2);
  EXPECT_EQ(ObjectPooler::PoolSize("second"), 2);
  EXPECT_EQ(ObjectPooler::GetNextGameObject("second")->name(), "Bullet(Clone)") << "live objects are cloned";
  EXPECT_EQ(ObjectPooler::AlwaysAliveHolder()->childCount(), 4);

  // Without keys the call makes one for each source and returns them in a vector. The caller needs
  // these to reach the pools later.
  auto keys = ObjectPooler::PoolAlwaysAlive({Spark(), pattern}, 1);
  ASSERT_EQ(keys.size(), 2u);
  for (const auto& key : keys) {
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_"),
              std::string::npos);
    EXPECT_EQ(ObjectPooler::PoolSize(key), 1);
  }
  EXPECT_NE(keys[0], keys[1]);
}

TEST_F(PoolTest, ScenePoolsEndWithTheirSceneWhileAlwaysAlivePoolsStay) {
  engine::GameObject* owner = engine::GameObject::Create("Owner");
  // This form returns a generated key, which is the only handle the test has on the pool.
  std::string local = ObjectPooler::PoolWithinScene(Spark(), 2);
  std::string custom = ObjectPooler::PoolUnderCustomTransform(Spark(), &owner->transform(), 2);
  ObjectPooler::PoolAlwaysAlive(Spark(), "global", 2);
  EXPECT_EQ(ObjectPooler::GetNextGameObject(custom)->transform().parent(), &owner->transform());
  engine::Transform* sceneHolder = ObjectPooler::WithinSceneHolder();
  // Both holders carry the name "The Pooler", so only the pointers tell them apart.
  EXPECT_NE(sceneHolder, ObjectPooler::AlwaysAliveHolder());
  EXPECT_EQ(sceneHolder->gameObject()->name(), "The Pooler");

  ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
  // The load is requested above and the new scene is active after this frame. Checking before it
  // would still look at the old scene.
  RunFrames(1);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Next");
  EXPECT_NE(ObjectPooler::GetNextGameObject("global"), nullptr);
  // Cleared so that the two failed hand-outs below can be shown to be silent. A key whose copies
  // are gone gives null without the warning that an unknown key gets.
  warnings.clear();
  EXPECT_EQ(ObjectPooler::GetNextGameObject(local), nullptr) << "its copies went with the scene";
  EXPECT_EQ(ObjectPooler::GetNextGameObject(custom), nullptr);
  EXPECT_TRUE(warnings.empty()) << "the key is still known";
  // The old generated key is passed in as an ordinary key, so a caller can keep one key across
  // scenes and refill its pool.
  ObjectPooler::PoolWithinScene(Spark(), local, 2);
  EXPECT_NE(ObjectPooler::GetNextGameObject(local), nullptr) << "pooling again brings fresh copies";
  EXPECT_EQ(ObjectPooler::GetNextGameObject(local)->transform().parent()->gameObject()->scene(),
            engine::SceneManager::activeScene())
      << "under a new holder in the new scene";
}

TEST_F(PoolTest, ANullTransformWarnsButStillPools) {
  ObjectPooler::PoolUnderCustomTransform(Spark(), "loose", nullptr, 2);
  EXPECT_TRUE(Logged("ObjectPooler was requested to pool under a null Transform. The operation still proceed; "
                     "however, attention is needed."));
  engine::GameObject* g = ObjectPooler::GetNextGameObject("loose");
  ASSERT_NE(g, nullptr);
  // With no transform given, the copies stand at the root and not under one of the holders.
  EXPECT_EQ(g->transform().parent(), nullptr);
}

TEST_F(PoolTest, ClientPoolsUnderItsTemplateNameTwoFramesAfterItsFirstFrame) {
  engine::GameObject* client = engine::Instantiate(*engine::Templates::Load("Effects/Client"));
  auto* c = client->GetComponent<PoolerClient>();
  ASSERT_NE(c, nullptr);
  // With an order of 2 the pool is filled in the third frame: the client's first frame plus two.
  // After two frames it must still be missing.
  RunFrames(2);  // the first frame, and one more
  EXPECT_FALSE(ObjectPooler::HasPool("Spark"));
  RunFrames(1);
  EXPECT_EQ(c->poolingKey, "Spark") << "a blank key becomes the template's name";
  EXPECT_EQ(ObjectPooler::PoolSize("Spark"), 3);
  EXPECT_EQ(ObjectPooler::GetNextGameObject("Spark")->transform().parent(), &client->transform());
}

TEST_F(PoolTest, ANegativeOrderPoolsBeforeTheFirstFrame) {
  engine::Instantiate(*engine::Templates::Load("Effects/EagerClient"));
  // No frame has been run since the client was created, so the pool was filled within Instantiate
  // itself.
  EXPECT_EQ(ObjectPooler::PoolSize("sparks"), 2);
  EXPECT_EQ(ObjectPooler::GetNextGameObject("sparks")->transform().parent(), ObjectPooler::AlwaysAliveHolder());
}

}  // namespace
