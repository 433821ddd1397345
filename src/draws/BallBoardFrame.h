#pragma once

#include <QWidget>

// The frame that lies under the ball board and its slots and gives the board the keyboard: two
// digits, or one digit and Return, name a ball; Backspace drops a digit typed, or else asks to
// take back the last ball picked. It shows its focus mark while it has the focus, and the digit
// typed so far in the board's empty place before 01.
class BallBoardFrame : public QWidget {
    Q_OBJECT
public:
    explicit BallBoardFrame(QWidget* parent = nullptr);

    // The twips rectangle, within the frame's parent, where the typed digit is shown.
    void setDigitPlace(QRect twips) { digitPlace_ = twips; }
    QString typedDigit() const { return digit_; }

Q_SIGNALS:
    void numberTyped(int number);
    void takeBackRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDigit(const QString& digit);

    QString digit_;
    QRect digitPlace_;
};
