#pragma once

#include <QDialog>

namespace ui {

class TNameF;

// The name editor. It is created once, after the search dialog, and lives until the end; while
// it is visible the main window shows no other article.
class TAddNF final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAddNF)

public:
    explicit TAddNF(TNameF& nameF);
    ~TAddNF() override;

private:
    TNameF& m_nameF;
};

}  // namespace ui
