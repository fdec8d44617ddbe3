// The CLAP module's entry point: one plug-in factory with one plug-in, vantrelPhaser.

#include "ClapAbi.h"
#include "ClapPluginWrapper.h"

#include <cstring>

namespace
{
// Readers of the list find its end by the null pointer, so it has to stay last.
const char* const features[] = { "audio-effect", "fx", "glitch", "random", nullptr };

const clap_plugin_descriptor_t descriptor {
    clapVersion,
    "com.corvane.vantrelPhaser",
    "vantrelPhaser",
    "Corvane Zororudo",
    "",
    "",
    "",
    "1.1.1",
    "vantrelPhaser",
    features
};

int initCount = 0;   // init and deinit come from the host's main thread

uint32_t getPluginCount (const clap_plugin_factory_t*)
{
    return 1;
}

const clap_plugin_descriptor_t* getPluginDescriptor (const clap_plugin_factory_t*, uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}

const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId)
{
    // Refuses to create anything before a successful init, without a host, for an incompatible
    // CLAP version or for an id other than the descriptor's.
    if (initCount <= 0 || host == nullptr || pluginId == nullptr || ! clapVersionIsCompatible (host->clap_version)
        || std::strcmp (pluginId, descriptor.id) != 0)
        return nullptr;

    // Nothing here keeps the wrapper; the caller gets only the CLAP struct obtained from it.
    return (new ClapPluginWrapper (host, &descriptor))->getClapPlugin();
}

const clap_plugin_factory_t factory { getPluginCount, getPluginDescriptor, createPlugin };

bool entryInit (const char* pluginPath)
{
    if (pluginPath == nullptr)
        return false;

    // Inits are counted, so after two of them one deinit still leaves the factory available.
    ++initCount;
    return true;
}

void entryDeinit()
{
    // A surplus deinit leaves the count at zero, so the next init works normally.
    if (initCount > 0)
        --initCount;
}

const void* entryGetFactory (const char* factoryId)
{
    if (initCount <= 0 || factoryId == nullptr || std::strcmp (factoryId, VANTREL_CLAP_PLUGIN_FACTORY_ID) != 0)
        return nullptr;

    return &factory;
}
} // namespace

// The host looks this symbol up by name, hence C linkage and default visibility even if the module
// is built with hidden symbols.
extern "C" __attribute__ ((visibility ("default"))) const clap_plugin_entry_t clap_entry {
    clapVersion,
    entryInit,
    entryDeinit,
    entryGetFactory
};
