#include "ClapGui.h"

#include "ClapEditorWindow.h"

#include <cstring>

ClapGui::ClapGui (const ClapHost& h)
    : host (h)
{
}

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

    auto window = std::make_unique<ClapEditorWindow> (*processor);

    if (! window->hasEditor())
        return false;

    window->setHostScale (guiScale);
    window->onSizeChanged = [&host = host] (juce::Point<int> size)
    {
        if (host.gui != nullptr && host.gui->request_resize != nullptr)
            host.gui->request_resize (host.host, (uint32_t) size.x, (uint32_t) size.y);
    };

    editorWindow = std::move (window);
    return true;
}

void ClapGui::destroy()
{
    editorWindow.reset();
}

bool ClapGui::setScale (double scale)
{
    if (! std::isfinite (scale) || scale <= 0.0 || scale > 16.0)
        return false;

    guiScale = scale;

    if (editorWindow != nullptr)
        editorWindow->setHostScale (scale);

    return true;
}

bool ClapGui::getSize (uint32_t& width, uint32_t& height) const
{
    if (editorWindow == nullptr)
        return false;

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
    return getSize (currentWidth, currentHeight) && width == currentWidth && height == currentHeight;
}

bool ClapGui::setParent (const clap_window_t* window)
{
    if (editorWindow == nullptr || window == nullptr || window->api == nullptr
        || std::strcmp (window->api, VANTREL_CLAP_WINDOW_API_X11) != 0)
        return false;

    return editorWindow->attachToParent (window->x11);
}

bool ClapGui::show()
{
    if (editorWindow == nullptr)
        return false;

    editorWindow->setVisible (true);
    return true;
}

bool ClapGui::hide()
{
    if (editorWindow == nullptr)
        return false;

    editorWindow->setVisible (false);
    return true;
}
