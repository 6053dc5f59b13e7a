#pragma once

#include <QDialog>

namespace ui {

class TNameF;

// The search dialog. It is created once, after the main window, and lives until the end;
// closing only hides it.
class TFindNam final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFindNam)

public:
    explicit TFindNam(TNameF& nameF);
    ~TFindNam() override;

    // Hidden and shown again, so that it comes to the front.
    void open();

private:
    TNameF& m_nameF;
};

}  // namespace ui
