// Carries the precompiled headers shared by every target.
