// responder_fixture.h — the responder's window made in this process against the
// simulated client on its own thread, and what its tests read of it.
#pragma once
#include "responder/responder.h"
#include "client_fixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quenwick {

class ResponderTest : public testclient::SimulatedClientTest {
protected:
    void SetUp() override {
        SimulatedClientTest::SetUp();
        form = CreateForm1(::GetModuleHandleA(nullptr));
        ASSERT_NE(form->window, nullptr);
    }
    void TearDown() override {
        SimulatedClientTest::TearDown();
        if (form->window) ::DestroyWindow(form->window);
        MSG m;
        while (::PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}  // the quit it posted
        ClearQuitRequest();
    }

    // One answer cycle as the window's timer runs one: a tick that falls due while it
    // waits inside the client (a send handles the window's messages) starts no second
    // cycle on the same window.
    void RunCycle() {
        struct Running {
            Form1& form;
            explicit Running(Form1& f) : form(f) { form.cycleRunning = true; }
            ~Running() { form.cycleRunning = false; }
        } running(*form);
        AnswerCycle(*form);
    }

    // Runs the program's messages (timer ticks included) until the condition holds;
    // false after a generous bound of passes, so a fault fails rather than hangs.
    bool RunUntil(const std::function<bool()>& ready, int passes = 1500) {
        for (int i = 0; i < passes; ++i) {
            WaitPass();
            if (ready()) return true;
        }
        return false;
    }
    void RunFor(int passes) { RunUntil([] { return false; }, passes); }

    std::vector<std::wstring> Log() {
        std::vector<std::wstring> lines;
        const LRESULT n = ::SendMessageW(form->list1, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            const LRESULT length = ::SendMessageW(form->list1, LB_GETTEXTLEN, i, 0);
            std::wstring text(static_cast<std::size_t>(length < 0 ? 0 : length) + 1, L'\0');
            ::SendMessageW(form->list1, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
            text.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
            lines.push_back(text);
        }
        return lines;
    }
    std::wstring Text(HWND control) {
        wchar_t text[1024] = {};
        ::GetWindowTextW(control, text, 1024);
        return text;
    }

    std::unique_ptr<Form1> form;
};

}  // namespace quenwick
