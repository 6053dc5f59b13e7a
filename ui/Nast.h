#pragma once

#include <QDialog>

#include "store/LiveSettings.h"

namespace ui {

class TNameF;

// The settings dialog. It holds the live settings: at its creation it loads them from the
// settings list the main window has read.
class TNastF final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNastF)

public:
    explicit TNastF(TNameF& nameF);
    ~TNastF() override;

    // The live settings as the dialog holds them now; the root switch is the main window's.
    const store::LiveSettings& liveSettings() const { return m_live; }

    // Hidden and shown again, so that it comes to the front.
    void open();

private:
    TNameF& m_nameF;
    store::LiveSettings m_live;
};

}  // namespace ui
