/*
 * The shared base of the modal design windows: the constructor builds the window over `owner`, and
 * each bound box is tied to one text of the `TypedInputs` store that the caller owns and the
 * window only refers to. `fillBoxes` copies the store into the boxes. An edit in a bound box is
 * written back to the store in `onCommand`, followed by `show()`. `showTyped` goes through the
 * same path by setting box texts, and `runModal` blocks until Esc, the close box or the close
 * button ends the window.
 */
#include "calculator/app/design_window.h"

#include "calculator/app/input_box.h"
#include "calculator/help/win/html_help.h"

namespace zolvan::calculator {

DesignWindow::DesignWindow(HWND owner, std::string curDir, const DesignWindowSpec &spec,
                           std::vector<win::ControlSpec> controls, TypedInputs &inputs,
                           std::vector<TypedBox> boxes)
    : owner_(owner), curDir_(std::move(curDir)), closeId_(spec.closeId),
      helpContext_(spec.helpContext), inputs_(inputs), boxes_(std::move(boxes)) {
    // The window takes its module instance from the owner, so callers pass only the owner's
    // handle.
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner, GWLP_HINSTANCE));
    create(instance,
           {.className = spec.className,
            .caption = spec.caption,
            .style = WS_CAPTION | WS_SYSMENU | WS_BORDER,
            .clientArea = spec.clientArea,
            .creationError = "Не удалось открыть окно «" + spec.caption + "»"},
           std::move(controls), owner);
}

void DesignWindow::fillBoxes() {
    for (const TypedBox &box : boxes_) {
        // `shown` turns the stored text into the text the box displays; `stored` in `onCommand`
        // turns it back.
        setText(box.id, box.shown(box.text(inputs_)));
        filterKeys(control(box.id));
    }
}

void DesignWindow::showTyped(TypedInputs typed) {
    for (const TypedBox &box : boxes_) {
        // Only differing texts are set, so unchanged boxes raise no EN_CHANGE and no extra
        // `show()`; a changed box's EN_CHANGE writes it to the store through `onCommand`.
        if (box.text(typed) != box.text(inputs_)) {
            setText(box.id, box.shown(box.text(typed)));
        }
    }
}

void DesignWindow::runModal(int first) {
    HWND box = control(first);
    // Selecting from 0 to -1 selects the whole text.
    SendMessageW(box, EM_SETSEL, 0, -1);
    TableWindow::runModal(owner_, box);
}

void DesignWindow::onCommand(int id, int code) {
    if (id == closeId_ || id == IDCANCEL) { // IDCANCEL: Esc
        endModal();
        return;
    }
    if (code == EN_CHANGE) {
        for (const TypedBox &box : boxes_) {
            if (box.id == id) {
                // The store is updated before `show()`, so the derived window redraws from the new
                // value.
                box.text(inputs_) = box.stored(text(id));
                show();
                return;
            }
        }
    }
    // Commands from controls that are not bound boxes, and any notification from a bound box other
    // than EN_CHANGE, go to the derived window.
    onInput(id, code);
}

std::optional<LRESULT> DesignWindow::onMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_HELP:
        // Every part of the window has the one topic.
        openHelp(curDir_, helpContext_);
        return TRUE;
    case WM_CLOSE:
        endModal();
        return 0;
    }
    return std::nullopt;
}

} // namespace zolvan::calculator
