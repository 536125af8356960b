#pragma once
#include "platform/gdi/DeviceContext.h"

namespace vh::gdi {

// Selects a pen, brush or font into a device context for the length of a scope and puts the
// previous one back when the scope ends, also when it ends by an exception.
template <typename T>
class SelectedObject {
public:
    SelectedObject(DeviceContext &dc, const T &object) : m_dc(dc), m_previous(select(dc, object)) {}
    ~SelectedObject() { select(m_dc, m_previous); }
    SelectedObject(const SelectedObject &) = delete;
    SelectedObject &operator=(const SelectedObject &) = delete;

private:
    static Pen select(DeviceContext &dc, const Pen &pen) { return dc.SelectPen(pen); }
    static Brush select(DeviceContext &dc, const Brush &brush) { return dc.SelectBrush(brush); }
    static Font select(DeviceContext &dc, const Font &font) { return dc.SelectFont(font); }

    DeviceContext &m_dc;
    T m_previous;
};

using SelectedPen = SelectedObject<Pen>;
using SelectedBrush = SelectedObject<Brush>;
using SelectedFont = SelectedObject<Font>;

} // namespace vh::gdi
