#pragma once
// Runs a function when a control receives one kind of event (a focus, a double click), for
// controls that have no signal of their own for it. Owned by the control it watches.
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>
#include <utility>

namespace panel {

class EventWatch : public QObject {
public:
    // Consume: the control does not see the event itself.
    enum class Pass { On, Consume };

    static void Install(QWidget* control, QEvent::Type type, std::function<void()> action, Pass pass)
    {
        if (control)
            control->installEventFilter(new EventWatch(control, type, std::move(action), pass));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        m_action();
        return m_pass == Pass::Consume;
    }

private:
    EventWatch(QObject* parent, QEvent::Type type, std::function<void()> action, Pass pass)
        : QObject(parent), m_type(type), m_action(std::move(action)), m_pass(pass)
    {
    }

    QEvent::Type m_type;
    std::function<void()> m_action;
    Pass m_pass;
};

} // namespace panel
