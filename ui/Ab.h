#pragma once

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;

namespace ui {

class TNameF;

// The about box: title and version, the credit line and the links to the maintainer.
class TForm5 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    explicit TForm5(TNameF& nameF);
    ~TForm5() override;

    // Hidden and shown again, so that it comes to the front.
    void open();

    QString mailUrlText() const;
    QString webUrlText() const;

    void Label4Click();
    void Label6Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Label4MouseMove();
    void Label6MouseMove();
    void GroupBox1MouseMove();
    void FormDeactivate(QWindow* nowActive);
    void setLinkLook(QLabel* label, const char* colour, bool underlined);

    TNameF& m_nameF;
    QString m_email;
    QString m_web;
    QGroupBox* m_groupBox1 = nullptr;
    QLabel* m_label4 = nullptr;  // the e-mail link
    QLabel* m_label6 = nullptr;  // the web link
    bool m_linkHighlighted = false;
};

}  // namespace ui
