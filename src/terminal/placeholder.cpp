// Placeholder until the real terminal is built.
