target_sources(vantrelPhaser PRIVATE)
