#pragma once
// Small helpers the frame builders share: every control is placed at fixed 96-dpi pixel
// positions scaled to the screen, as the panel's frames have a fixed height.
#include "app/panel/PanelControls.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QWidget>

namespace panel::build {

class Placer {
public:
    Placer(QWidget& parent, float scale) : m_parent(parent), m_scale(scale) {}

    QWidget& parent() const { return m_parent; }
    int px(int pixels) const { return Scaled(pixels, m_scale); }

    template <typename T>
    T* place(T* widget, int x, int y, int w, int h) const
    {
        widget->setGeometry(px(x), px(y), px(w), px(h));
        return widget;
    }
    QLabel* label(const char* caption, int x, int y, int w, int h = 16) const
    {
        return place(new QLabel(QString::fromUtf8(caption), &m_parent), x, y, w, h);
    }
    QCheckBox* check(const char* caption, int x, int y, int w, int h = 17) const
    {
        return place(new QCheckBox(QString::fromUtf8(caption), &m_parent), x, y, w, h);
    }
    QRadioButton* option(const char* caption, int x, int y, int w, int h = 17) const
    {
        return place(new QRadioButton(QString::fromUtf8(caption), &m_parent), x, y, w, h);
    }

private:
    QWidget& m_parent;
    float m_scale;
};

} // namespace panel::build
