/*
 * Ties a flag to a GLib source: ask() sets it, the loop sees it in prepare() or check(), and
 * dispatch() clears it and runs the work.
 */
#include "cloudbridge/service/base/IdleTask.h"

#include <glib.h>

namespace cloudbridge::service {

namespace {

struct TaskSource {
    // Must come first: GLib allocates the whole struct and hands back a GSource pointer, which is
    // cast to reach `task`.
    GSource source;
    IdleTask* task;
};

IdleTask* taskOf(GSource* source) { return reinterpret_cast<TaskSource*>(source)->task; }

GSourceFuncs taskFuncs = {&IdleTask::prepare, &IdleTask::check, &IdleTask::dispatch, nullptr, nullptr, nullptr};

}  // namespace

static_assert(IdleTask::WhenIdle == G_PRIORITY_DEFAULT_IDLE && IdleTask::NextTurn == G_PRIORITY_DEFAULT);

IdleTask::IdleTask(GMainContext* context, std::function<void()> run, int priority)
    : mRun(std::move(run)), mSource(g_source_new(&taskFuncs, sizeof(TaskSource))) {
    reinterpret_cast<TaskSource*>(mSource)->task = this;
    g_source_set_priority(mSource, priority);
    g_source_attach(mSource, context);
}

IdleTask::~IdleTask() {
    // Destroying detaches the source from its context; the unref gives up the reference
    // g_source_new returned.
    g_source_destroy(mSource);
    g_source_unref(mSource);
}

int IdleTask::prepare(GSource* source, int* timeout) {
    *timeout = -1;
    return taskOf(source)->mAsked;
}

int IdleTask::check(GSource* source) { return taskOf(source)->mAsked; }

int IdleTask::dispatch(GSource* source, int (*)(void*), void*) {
    IdleTask* task = taskOf(source);
    // Cleared before the run, so that work which asks again is run once more on a later turn.
    task->mAsked = false;
    task->mRun();
    return G_SOURCE_CONTINUE;
}

}  // namespace cloudbridge::service
