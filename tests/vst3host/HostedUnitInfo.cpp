// Reads the program list a VST3 host sees through the plug-in controller's IUnitInfo. JUCE's
// own hosting only looks for a program-change parameter, which a single-program plug-in lacks,
// so this talks to the module's factory directly, as a VST3 host does.
#include "HostedPlugin.h"

// Takes only the SDK's declarations from JUCE's header. The implementations are already compiled
// into this library's JUCE modules, and a second copy here would clash at link time.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include <dlfcn.h>

namespace vantrel::test
{
namespace
{
using namespace Steinberg;

// Owns one reference to a COM-style object and releases it on destruction. Copying is deleted
// because two owners would release the same reference twice.
template <typename Interface>
struct ComPtr
{
    ComPtr() = default;
    ComPtr (const ComPtr&) = delete;
    ComPtr& operator= (const ComPtr&) = delete;
    ~ComPtr()   { if (object != nullptr) object->release(); }

    Interface* operator->() const   { return object; }
    Interface* get() const          { return object; }
    // Lets an SDK call write the pointer straight into the holder. Nothing held before is
    // released, so pass an empty holder.
    void** out()                    { return reinterpret_cast<void**> (&object); }

    Interface* object = nullptr;
};

// A successful queryInterface adds a reference, which the holder then gives back. The null check
// on the result guards against a source that reports success without an object.
template <typename Interface, typename Source>
bool queryFrom (Source* source, ComPtr<Interface>& result)
{
    return source != nullptr && source->queryInterface (Interface::iid, result.out()) == kResultOk && result.get() != nullptr;
}
} // namespace

juce::StringArray getVst3ProgramNames (juce::String* errorMessage)
{
    auto fail = [errorMessage] (const juce::String& message)
    {
        if (errorMessage != nullptr)
            *errorMessage = message;

        return juce::StringArray();
    };

    const auto binary = juce::File (getVst3BundlePath()).getChildFile ("Contents/x86_64-linux/vantrelPhaser.so");
    auto* handle = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return fail ("Cannot open " + binary.getFullPathName());

    // Declared before the exiter and the factory, so it is destroyed after them: the library must
    // stay mapped while their code still runs.
    struct Closer { void* h; ~Closer() { dlclose (h); } } closer { handle };

    using EntryFunction = bool (*) (void*);
    using FactoryFunction = IPluginFactory* (*)();

    auto moduleEntry = reinterpret_cast<EntryFunction> (dlsym (handle, "ModuleEntry"));
    auto moduleExit = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit"));
    auto getFactory = reinterpret_cast<FactoryFunction> (dlsym (handle, "GetPluginFactory"));

    if (getFactory == nullptr)
        return fail ("The module exports no GetPluginFactory");

    // ModuleEntry is optional here, but when present it must succeed before the factory is asked
    // for. A failure returns before the exiter exists, so ModuleExit runs only after an entry that
    // did not fail.
    if (moduleEntry != nullptr && ! moduleEntry (handle))
        return fail ("ModuleEntry failed");

    struct Exiter { bool (*f)(); ~Exiter() { if (f != nullptr) f(); } } exiter { moduleExit };

    ComPtr<IPluginFactory> factory;
    // GetPluginFactory hands over a reference, so it is stored directly, without adding another.
    factory.object = getFactory();

    if (factory.get() == nullptr)
        return fail ("No factory");

    juce::StringArray names;
    bool found = false;

    // Goes through the factory's classes, skipping those that are not audio effects, and stops at
    // the first whose controller offers IUnitInfo.
    for (int32 i = 0; i < factory->countClasses() && ! found; ++i)
    {
        PClassInfo info;

        if (factory->getClassInfo (i, &info) != kResultOk
            || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        ComPtr<Vst::IComponent> component;

        if (factory->createInstance (info.cid, Vst::IComponent::iid, component.out()) != kResultOk || component.get() == nullptr)
            return fail ("Cannot create the component");

        if (component->initialize (nullptr) != kResultOk)
            return fail ("Cannot initialise the component");

        TUID controllerId;
        ComPtr<Vst::IEditController> controller;

        // The order matters: each call needs the one before it, and the block is entered only with
        // an initialised controller, so the terminate at its end always has a matching initialize.
        if (component->getControllerClassId (controllerId) == kResultOk
            && factory->createInstance (controllerId, Vst::IEditController::iid, controller.out()) == kResultOk
            && controller.get() != nullptr
            && controller->initialize (nullptr) == kResultOk)
        {
            ComPtr<Vst::IConnectionPoint> componentPoint, controllerPoint;

            const auto connected = queryFrom (component.get(), componentPoint)
                                && queryFrom (controller.get(), controllerPoint);

            if (connected)
            {
                // Each side is told about the other, as a host does, so the two can exchange
                // messages. The links are undone in reverse order before either object is
                // terminated.
                componentPoint->connect (controllerPoint.get());
                controllerPoint->connect (componentPoint.get());
            }

            ComPtr<Vst::IUnitInfo> units;

            if (queryFrom (controller.get(), units))
            {
                found = true;

                for (int32 list = 0; list < units->getProgramListCount(); ++list)
                {
                    Vst::ProgramListInfo listInfo {};

                    if (units->getProgramListInfo (list, listInfo) != kResultOk)
                        continue;

                    for (int32 p = 0; p < listInfo.programCount; ++p)
                    {
                        // Zero-filled, so the text is terminated even if fewer characters are
                        // written. The buffer holds UTF-16 units, hence the cast to JUCE's UTF-16
                        // character type.
                        Vst::String128 name {};

                        if (units->getProgramName (listInfo.id, p, name) == kResultOk)
                            names.add (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name))));
                    }
                }
            }

            if (connected)
            {
                controllerPoint->disconnect (componentPoint.get());
                componentPoint->disconnect (controllerPoint.get());
            }

            controller->terminate();
        }

        component->terminate();
    }

    // Keeps a missing interface apart from an empty list: a controller with IUnitInfo but no
    // programs returns no names and leaves the error message untouched.
    if (! found)
        return fail ("The controller offers no IUnitInfo");

    return names;
}

} // namespace vantrel::test
