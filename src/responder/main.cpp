// quenwick.exe — the responder: Form1 answers the client's instant messages until closed.
#include "responder/responder.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    auto form = quenwick::CreateForm1(instance);
    if (!form->window) return 1;
    return quenwick::RunMessageLoop(*form);
}
