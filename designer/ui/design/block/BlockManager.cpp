#include "designer/ui/design/block/BlockManager.h"

#include "designer/model/MainFrame.h"

TBlockManager::TBlockManager(TForm2 *owner) : Owner(owner) {}

TBlockManager::~TBlockManager()
{
    // A construction going away tells its window, which asks to forget it: the list is empty by then.
    m_frames.clear();
    m_owned.clear();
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
