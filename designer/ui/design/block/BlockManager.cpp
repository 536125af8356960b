#include "designer/ui/design/block/BlockManager.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/block/SoedPnts.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

TBlockManager::TBlockManager(TForm2 *owner) : Owner(owner) {}

TBlockManager::~TBlockManager()
{
    // The constructions go first: a construction going away tells its window, which asks to
    // forget it, so the list is emptied before. The connectors and lines that follow hold points
    // of those constructions and must not follow them any more.
    m_frames.clear();
    m_owned.clear();
    Connectors.clear();
    StopConnectorTool();
    SizeLines.clear();
}

void TBlockManager::AddFrame(std::unique_ptr<TMainFrame> frame)
{
    m_frames.append(frame.get());
    m_owned.append(std::move(frame));
}

void TBlockManager::LinkFrame(TMainFrame *frame)
{
    if (!m_frames.contains(frame))
        m_frames.append(frame);
}

void TBlockManager::ForgetFrame(TMainFrame *frame)
{
    m_frames.removeAll(frame);
    // Called while the construction is being destroyed: it must not be destroyed again.
    (void)m_owned.take(frame).release();
}

void TBlockManager::DestroyFrame(TMainFrame *frame)
{
    m_frames.removeAll(frame);
    // Its destructor asks to forget it again, which then finds nothing.
    m_owned.take(frame).reset();
}

void TBlockManager::ShowNotAvailable() const
{
    vh::ui::messageBox(QStringLiteral("Функция не доступна!!!"), vh::ui::applicationTitle(), vh::ui::MbOk);
}
