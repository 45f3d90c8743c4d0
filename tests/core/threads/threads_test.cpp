/*
 * Runs work on the main thread and on workers, and reads the order of events from the letters that
 * tasks append to one string. Tasks handed to the main thread wait until a test runs frames.
 * Workers run by themselves until they finish or a shutdown joins them.
 */
#include <future>

#include "core/framework/system_manager.h"
#include "core/threads/proxy_thread.h"
#include "engine/scene/scene_object.h"
#include "support/client/core_test.h"

namespace {

using namespace RoDurir;

struct CallTask : ITask {
    explicit CallTask(std::function<void()> call) : call(std::move(call)) {}
    void run() override { call(); }

    std::function<void()> call;
};

class Threads : public CoreTest {
protected:
    // The task refers to the fixture's page, which has no lock, so a test may read it only once
    // the writer is done.
    std::function<void()> Writing(char letter) {
        return [this, letter] { page += letter; };
    }

    std::string page;
};

TEST_F(Threads, HandedOverTasksRunInBatchesThatAThrowCutsShort) {
    // Adds its letter while a batch is running, which puts it into the next one. That is why 'n'
    // survives the throw that drops 's' for good: "a" after the first frame, "an" later.
    SystemManager::AddTaskInMainThread([&] { SystemManager::AddTaskInMainThread(Writing('n')); });
    SystemManager::RemoveTaskInMainThread(SystemManager::AddTaskInMainThread(Writing('r')));
    SystemManager::AddTaskInMainThread(Writing('a'));
    SystemManager::AddTaskInMainThread([] { throw std::runtime_error("tripped"); });
    SystemManager::AddTaskInMainThread(Writing('s'));
    RunFrames();
    EXPECT_EQ(page, "a");
    ExpectLoggedError("TaskInMainThread ERROR:tripped");
    RunFrames(2);
    EXPECT_EQ(page, "an");
}

TEST_F(Threads, AWorkerDoesItsActionAndThenAllItsTasksOnce) {
    const auto worker = std::make_shared<ProxyThread>();
    TaskList& tasks = worker->getTaskList();
    worker->runAction = [&] {
        worker->wait();
        page += 'a';
    };
    // Adds a task from within the list, which must still run in the same pass, behind 'b'. The
    // empty entry between them is skipped.
    tasks.add(
        std::make_shared<CallTask>([&] { tasks.add(std::make_shared<CallTask>(Writing('c'))); }));
    tasks.add(nullptr);
    tasks.add(std::make_shared<CallTask>(Writing('b')));
    worker->start();
    // The second start must change nothing, or letters would appear twice.
    worker->start();
    // May come before the worker has reached its wait, and must wake it even then.
    worker->notify();
    ASSERT_TRUE(RunPacedUntil([&] { return !worker->isActive(); }));
    EXPECT_EQ(page, "abc");
}

TEST_F(Threads, ShutdownWakesAndJoinsAWorkerThatNobodyHolds) {
    struct Sleeper : ProxyThread {
        void run() override {
            while (isActive()) wait();
        }
    };
    std::weak_ptr<Sleeper> observed;
    {
        const auto sleeper = std::make_shared<Sleeper>();
        sleeper->start();
        // The block's end drops the test's own pointer, so something else has to keep the running
        // worker alive. The restart must wake it from its wait, join it and let go of it.
        observed = sleeper;
    }
    Restart();
    EXPECT_TRUE(observed.expired());
}

TEST_F(Threads, ExpensiveTasksRunByPriorityWhileTheirOwnerLives) {
    const Ref<SystemManager> root = SystemManager::getInstance();
    const Ref<SceneObject> doomed = SceneObject::Create("doomed");
    // Lower numbers run first, and 'a' and 'b' share 0, so they keep the order of posting.
    for (const auto& [letter, priority] : {std::pair('d', 200), {'a', 0}, {'c', 100}, {'b', 0}}) {
        root->PostExpensiveTask(root, Delegate<>::Unowned(Writing(letter)), priority);
    }
    root->PostExpensiveTask(doomed, Delegate<>::Unowned(Writing('x')));
    // The owner goes before the frame runs, so its 'x' is dropped.
    doomed->DestroyNow();
    auto offMain = std::async([manager = root.Get()] { manager->PostExpensiveTask(nullptr, {}); });
    // The exception is thrown inside the async call, and get() brings it over to this thread.
    EXPECT_THROW(offMain.get(), std::logic_error);
    RunFrames();
    EXPECT_EQ(page, "abcd");
}

}  // namespace
