// Shared-library LFO pieces built into the module: added with the LFO extras.
