/*
 * Wires both frame buttons to one handler, read at the tap, so it may be registered after
 * construction.
 */
#include "ui/PopFrame.h"

void PopFrame::OnConstruct() {
    btnClose = GetChildAs<GButton>("btn_close");
    btnOK = GetChildAs<GButton>("btn_ok");
    for (GButton* b : {btnClose, btnOK})
        if (b)
            b->AddClick([this] {
                if (_handler) _handler();
            });
}
