#pragma once

#include <QWidget>

// The picture under a ball label: a shaded ball whose white disc sits under the label, which
// lies 240 twips right and 120 twips down from the picture's corner.
class BallPicture : public QWidget {
public:
    BallPicture(const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
};
