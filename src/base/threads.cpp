// threads.cpp — a thread of the program's own, started on a function.
#include "base/threads.h"

namespace quenwick {

namespace {

DWORD WINAPI RunThread(void* parameter) {
    std::unique_ptr<std::function<void()>> run(static_cast<std::function<void()>*>(parameter));
    (*run)();
    return 0;
}

}  // namespace

Thread::Thread(std::function<void()> run, std::size_t stackBytes) {
    auto* owned = new std::function<void()>(std::move(run));
    handle_.reset(::CreateThread(nullptr, stackBytes, RunThread, owned,
                                 stackBytes ? STACK_SIZE_PARAM_IS_A_RESERVATION : 0, nullptr));
    if (!handle_) delete owned;
}

void Thread::Join() {
    if (!handle_) return;
    ::WaitForSingleObject(handle_.get(), INFINITE);
    handle_.reset();
}

}  // namespace quenwick
