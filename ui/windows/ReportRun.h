#pragma once

#include <functional>

#include "calc/Report.h"
#include "store/Result.h"

class QWidget;

namespace ui {

// Builds the personal report while every window is locked against input, except the abort
// button; closing `window` meanwhile calls `closeRequested` instead (an abort and a later close).
// The dictionary searches let the event loop run through the request's hooks.
store::Result<calc::ReportPage> buildReportLocked(const calc::ReportRequest& request,
                                                  QWidget& window, QWidget& abortButton,
                                                  std::function<void()> closeRequested);

}  // namespace ui
