/*
 * Pins down the order in which component callbacks run across frames, and how activation, deferred
 * destruction, scene loads and prefabs affect it. Recorder components append to one shared list,
 * which the fixture empties before each test body. The tests step the engine with Frame() and
 * compare the whole list, so a missing, extra or misplaced callback fails. Where one frame is to
 * be judged alone, the list is cleared just before it.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "CoreFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// One list for all Recorders, so entries of different objects stand in the true order of the
// calls.
std::vector<std::string> calls;

// Records every lifecycle callback as "name.Callback".
class Recorder : public Component {
  public:
    explicit Recorder(std::string n) : label(std::move(n)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Looks up another object in Start: it must exist even if it was created after this one.
class FindsPeerInStart : public Component {
  public:
    // Still null after a frame if Start did not run or the lookup failed.
    GameObject* found = nullptr;
    void Start() override { found = GameObject::Find("Late"); }
};

class LifecycleTest : public CoreTest {
  protected:
    // The list is cleared after the engine reset, so callbacks that the reset may trigger on
    // leftover Recorders do not count for the next test.
    void SetUp() override {
        CoreTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderAcrossAFrame) {
    GameObject* a = GameObject::Create("A");
    // On an active object AddComponent runs Awake and OnEnable before it returns; Start waits for
    // the next frame, where it comes just before the first Update.
    a->AddComponent<Recorder>("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    Frame();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    Destroy(a);
    EXPECT_TRUE(calls.empty()) << "Destroy is deferred to the end of the frame";
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}))
        << "a doomed object is not updated";
}

TEST_F(LifecycleTest, SceneStartRunsOnlyAfterEveryObjectOfTheSceneWasCreated) {
    FindsPeerInStart* early = nullptr;
    // Early is built before Late, so a Start that ran during the build would find nothing.
    // LoadSceneNow delivers Awake and OnEnable once the builder has returned, and Start is left to
    // the next Frame().
    SceneManager::Register("S", [&] {
        early = GameObject::Create("Early")->AddComponent<FindsPeerInStart>();
        GameObject::Create("Late")->AddComponent<Recorder>("late");
        EXPECT_TRUE(calls.empty()) << "Awake waits until the builder is done";
    });
    SceneManager::LoadSceneNow("S");
    EXPECT_EQ(calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    Frame();
    ASSERT_NE(early, nullptr);
    EXPECT_NE(early->found, nullptr);
}

TEST_F(LifecycleTest, BuilderFieldsAreSetBeforeAwake) {
    struct ReadsFieldInAwake : Component {
        // The result tells the failures apart: seen stays -1 if Awake never ran, is 0 if Awake ran
        // inside AddComponent, and is 7 only if it ran after the builder had set the field.
        int value = 0, seen = -1;
        void Awake() override { seen = value; }
    };
    ReadsFieldInAwake* c = nullptr;
    Prefabs::Register("Thing", [&](Transform* parent) {
        GameObject* o = GameObject::Create("Thing", parent);
        c = o->AddComponent<ReadsFieldInAwake>();
        c->value = 7;
        return o;
    });
    Prefabs::Instantiate("Thing");
    EXPECT_EQ(c->seen, 7);
    // An unregistered name gives null, not an exception.
    EXPECT_EQ(Prefabs::Instantiate("Missing"), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeWhenFirstActivatedAndToggleEnable) {
    GameObject* parent = GameObject::Create("P");
    // Only the parent is switched off. The child is inactive through its place in the hierarchy,
    // which is enough to hold back its Awake.
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C", &parent->transform());
    child->AddComponent<Recorder>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // The second round adds OnDisable and OnEnable but no second Awake, since Awake runs once per
    // component.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdated) {
    auto* r = GameObject::Create("A")->AddComponent<Recorder>("a");
    Frame();
    calls.clear();
    // OnDisable is the only entry: neither Update nor LateUpdate follows in the next frame.
    r->SetEnabled(false);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleTest, UpdatesFollowCreationOrderWhateverOrderComponentsWereEnabledIn) {
    GameObject* a = GameObject::Create("A");
    auto* a1 = a->AddComponent<Recorder>("a1");
    a->AddComponent<Recorder>("a2");
    auto* b = GameObject::Create("B")->AddComponent<Recorder>("b");
    // With a1 and b off, the first frame starts only a2. The components thus become enabled in the
    // order a2, b, a1, a3, while the expected update order is a1, a2, a3, b: by object first, then
    // by component within the object.
    a1->SetEnabled(false);
    b->gameObject()->SetActive(false);
    Frame();
    b->gameObject()->SetActive(true);
    a1->SetEnabled(true);
    a->AddComponent<Recorder>("a3");  // its object's place comes before B's
    // Gives the components enabled late their Start before the list is cleared, so the measured
    // frame holds updates only.
    Frame(2);
    calls.clear();
    Frame();
    // Every Update of the frame comes before the first LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1.Update", "a2.Update", "a3.Update", "b.Update", "a1.LateUpdate",
                                               "a2.LateUpdate", "a3.LateUpdate", "b.LateUpdate"}));
}

// In its Update: wakes one component, silences another, removes an object, and then fails.
class Meddler : public Component {
  public:
    // The test must set all three targets before this component is enabled, because Update calls
    // through wake and silence without a check.
    Component* wake = nullptr;
    Component* silence = nullptr;
    GameObject* remove = nullptr;
    void Update() override {
        wake->SetEnabled(true);
        silence->SetEnabled(false);
        Destroy(remove);
        // Thrown last, after all three changes were made, so the test sees both their effects and
        // that the frame carries on.
        throw std::runtime_error("meddled");
    }
};

TEST_F(LifecycleTest, ChangesMadeDuringTheUpdatePassCountForTheComponentsNotYetReached) {
    auto* meddler = GameObject::Create("M")->AddComponent<Meddler>();
    auto* woken = GameObject::Create("W")->AddComponent<Recorder>("woken");
    auto* silenced = GameObject::Create("S")->AddComponent<Recorder>("silenced");
    GameObject* removed = GameObject::Create("R");
    removed->AddComponent<Recorder>("removed");
    GameObject::Create("L")->AddComponent<Recorder>("last");
    meddler->wake = woken;
    meddler->silence = silenced;
    meddler->remove = removed;
    // Kept off during the first frame, so that its Update does not interfere while the others get
    // their Start.
    meddler->SetEnabled(false);
    Frame();  // every Start
    // It has to be disabled here for the Meddler to have something to wake.
    woken->SetEnabled(false);
    meddler->SetEnabled(true);
    calls.clear();
    Log::TakeRecent();
    Frame();
    // The Meddler was created first, so its Update precedes the rest. The woken component joins
    // the same pass, the silenced one drops out before its turn, and the removed one is skipped at
    // once although its OnDisable and OnDestroy come only after the last LateUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"woken.OnEnable", "silenced.OnDisable", "woken.Update",
                                               "last.Update", "woken.LateUpdate", "last.LateUpdate",
                                               "removed.OnDisable", "removed.OnDestroy"}));
    auto log = Log::TakeRecent();
    // The exception is logged with class and callback in front of its text; the entry last.Update
    // above shows that it did not cut the pass short.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("Meddler.Update: meddled") != std::string::npos;
    }));
}

TEST_F(LifecycleTest, RefReadsNullOnlyAfterTheEndOfTheFrame) {
    GameObject* o = GameObject::Create("A");
    auto* r = o->AddComponent<Recorder>("a");
    Ref<GameObject> objectRef(o);
    // Destroying the object also clears references to its components. The raw pointers o and r get
    // no such treatment and must not be used after the frame.
    Ref<Recorder> componentRef(r);
    Destroy(o);
    EXPECT_TRUE(objectRef) << "still alive until the frame ends";
    Frame();
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = GameObject::Create("A");
    Ref<Recorder> r(o->AddComponent<Recorder>("a"));
    // Only the component goes: the object can still be found by name, while GetComponent no longer
    // returns the Recorder.
    Destroy(r.get());
    Frame();
    EXPECT_FALSE(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(GameObject::Find("A"), o);
}

TEST_F(LifecycleTest, PersistentObjectsSurviveSceneChanges) {
    SceneManager::Register("One", [] {
        GameObject::Create("Scene1Thing");
        GameObject* keeper = GameObject::Create("Keeper");
        GameObject::Create("KeeperChild", &keeper->transform());
        // Only the parent is marked, and the child survives with it. Looking it up by its path
        // also shows that the two are still linked.
        DontDestroyOnLoad(keeper);
    });
    SceneManager::Register("Two", [] { GameObject::Create("Scene2Thing"); });
    SceneManager::LoadSceneNow("One");
    SceneManager::LoadSceneNow("Two");
    EXPECT_EQ(GameObject::Find("Scene1Thing"), nullptr);
    EXPECT_NE(GameObject::Find("Keeper/KeeperChild"), nullptr);
    EXPECT_NE(GameObject::Find("Scene2Thing"), nullptr);
    EXPECT_EQ(SceneManager::activeSceneName(), "Two");
}

TEST_F(LifecycleTest, BackgroundLoadHoldsActivationAndReportsProgress) {
    std::vector<std::string> loaded;
    SceneManager::Register("Home", [] { GameObject::Create("HomeRoot"); });
    SceneManager::OnSceneLoaded([&](const std::string& n) { loaded.push_back(n); });
    auto op = SceneManager::LoadSceneAsync("Home");
    ASSERT_TRUE(op);
    // While activation is held, progress stops at 0.9 and the builder does not run, however many
    // frames pass. Setting the flag back lets the very next frame build the scene and call the
    // listener.
    op->allowSceneActivation = false;
    Frame(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(GameObject::Find("HomeRoot"), nullptr);
    op->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(GameObject::Find("HomeRoot"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"Home"});
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);

    // A held load that is no longer wanted is cancelled, or no later load could activate.
    SceneManager::Register("Game", [] { GameObject::Create("GameRoot"); });
    auto unwanted = SceneManager::LoadSceneAsync("Game");
    unwanted->allowSceneActivation = false;
    Frame(5);
    // With the held load out of the way, the load of Home completes within one frame. The second
    // "Home" in the list and the absent GameRoot confirm that Game never activated.
    SceneManager::CancelLoad(unwanted);
    SceneManager::LoadScene("Home");
    Frame();
    EXPECT_EQ(loaded, (std::vector<std::string>{"Home", "Home"}));
    EXPECT_EQ(GameObject::Find("GameRoot"), nullptr);
}

TEST_F(LifecycleTest, FindsByNamePathAndTagAmongActiveObjects) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", &root->transform());
    GameObject* b = GameObject::Create("B", &a->transform());
    b->tag = "Player";
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("Root/A/B"), b);
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    // A path given to a transform starts below it, so Root itself is left out, unlike in the
    // search over all objects.
    EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
    // B's own flag is untouched; its inactive parent alone hides it from the searches by name and
    // tag.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(root->transform().Find("A/B"), &b->transform()) << "transform search sees inactive children";
}

}  // namespace
