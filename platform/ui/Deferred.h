#pragma once
#include <functional>
#include <utility>

namespace vh::ui {

// The parts of a window that are made only when first needed: a window that is filled hidden and
// may never be shown skips their widgets. build() makes them once; a call while they are being
// made returns at once, so the build itself may use the parts it has made so far.
class DeferredParts {
public:
    explicit DeferredParts(std::function<void()> build) : m_build(std::move(build)) {}
    DeferredParts(const DeferredParts &) = delete;
    DeferredParts &operator=(const DeferredParts &) = delete;

    void build()
    {
        if (m_state != State::Waiting)
            return;
        m_state = State::Building;
        m_build();
        m_state = State::Built;
    }
    bool isBuilt() const { return m_state == State::Built; }

private:
    enum class State { Waiting, Building, Built };
    std::function<void()> m_build;
    State m_state = State::Waiting;
};

// A widget of the deferred parts: any use of it makes the parts first, so code that needs the
// widget finds it; code that may do without it asks ifBuilt().
template <typename T>
class Deferred {
public:
    explicit Deferred(DeferredParts &parts) : m_parts(&parts) {}
    Deferred(const Deferred &) = delete;
    Deferred &operator=(const Deferred &) = delete;

    Deferred &operator=(T *widget)
    {
        m_widget = widget;
        return *this;
    }
    T *get() const
    {
        if (!m_widget)
            m_parts->build();
        return m_widget;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }
    T *ifBuilt() const { return m_widget; }

private:
    DeferredParts *m_parts;
    T *m_widget = nullptr;
};

} // namespace vh::ui
