/*
 * Creates, scales, embeds and drops the editor window as the host asks. Size, parent and
 * visibility calls fail until create has made the window, while a scale is kept for the next
 * create. Size changes flow the other way, from the window's callback through requestResize,
 * directly or by way of makePendingHostCalls.
 */
#include "ClapGui.h"

#include "ClapEditorWindow.h"

#include <cstring>

ClapGui::ClapGui (const ClapHost& h)
    : host (h)
{
}

// Defined here because the unique_ptr needs the complete ClapEditorWindow, which the header only
// forward-declares.
ClapGui::~ClapGui() = default;

bool ClapGui::isApiSupported (const char* api, bool isFloating) const
{
    return processor != nullptr && processor->hasEditor() && api != nullptr
        && std::strcmp (api, VANTREL_CLAP_WINDOW_API_X11) == 0 && ! isFloating;
}

bool ClapGui::create (const char* api, bool isFloating)
{
    if (editorWindow != nullptr || ! isApiSupported (api, isFloating) || ! host.isMainThread())
        return false;

    const juce::MessageManagerLock lock;
    // Declared after the lock, so an early return destroys the window while the lock is still
    // held.
    auto window = std::make_unique<ClapEditorWindow> (*processor);

    if (! window->hasEditor())
        return false;

    // Set before the callback is connected, so a size change this causes is not sent to the host
    // from within create.
    window->setHostScale (guiScale);
    window->onSizeChanged = [this] (juce::Point<int> size) { requestResize (size); };

    editorWindow = std::move (window);
    return true;
}

void ClapGui::destroy()
{
    if (editorWindow == nullptr)
        return;

    const juce::MessageManagerLock lock;
    editorWindow.reset();
    // A size still waiting belongs to the editor just dropped and must not reach the host for a
    // later one.
    pendingResize.store (0);
}

void ClapGui::requestResize (juce::Point<int> size)
{
    if (host.gui == nullptr || host.gui->request_resize == nullptr)
        return;

    if (host.isMainThread())
    {
        host.gui->request_resize (host.host, (uint32_t) size.x, (uint32_t) size.y);
        return;
    }

    // Each half is cast to 32 unsigned bits, so a negative height cannot spill into the width: 800
    // x 600 becomes 800 * 2^32 + 600. A newer size replaces one still waiting. The store comes
    // before the request, so the callback finds it.
    pendingResize.store ((uint64_t) (uint32_t) size.x << 32 | (uint32_t) size.y);
    host.requestCallback();
}

void ClapGui::makePendingHostCalls()
{
    const auto size = pendingResize.exchange (0);

    // A non-zero size is stored only after requestResize has found the host's function, so it is
    // not checked again here.
    if (size != 0 && editorWindow != nullptr)
        host.gui->request_resize (host.host, (uint32_t) (size >> 32), (uint32_t) (size & 0xffffffffu));
}

bool ClapGui::setScale (double scale)
{
    if (! std::isfinite (scale) || scale <= 0.0 || scale > 16.0)
        return false;

    guiScale = scale;

    if (editorWindow != nullptr)
    {
        const juce::MessageManagerLock lock;
        editorWindow->setHostScale (scale);
    }

    return true;
}

bool ClapGui::getSize (uint32_t& width, uint32_t& height) const
{
    if (editorWindow == nullptr)
        return false;

    const juce::MessageManagerLock lock;
    const auto size = editorWindow->getPhysicalSize();
    width = (uint32_t) size.x;
    height = (uint32_t) size.y;
    return true;
}

bool ClapGui::adjustSize (uint32_t& width, uint32_t& height) const
{
    // The editor has one size; the closest usable size is always that one.
    return getSize (width, height);
}

bool ClapGui::setSize (uint32_t width, uint32_t height)
{
    uint32_t currentWidth = 0, currentHeight = 0;
    // Accepts only the size the editor already has: at 800 x 600, a request for 801 x 600 returns
    // false and changes nothing.
    return getSize (currentWidth, currentHeight) && width == currentWidth && height == currentHeight;
}

bool ClapGui::setParent (const clap_window_t* window)
{
    if (editorWindow == nullptr || window == nullptr || window->api == nullptr
        || std::strcmp (window->api, VANTREL_CLAP_WINDOW_API_X11) != 0)
        return false;

    const juce::MessageManagerLock lock;
    return editorWindow->attachToParent (window->x11);
}

bool ClapGui::show()   { return setEditorVisible (true); }
bool ClapGui::hide()   { return setEditorVisible (false); }

bool ClapGui::setEditorVisible (bool shouldBeVisible)
{
    if (editorWindow == nullptr)
        return false;

    const juce::MessageManagerLock lock;
    editorWindow->setVisible (shouldBeVisible);
    return true;
}
