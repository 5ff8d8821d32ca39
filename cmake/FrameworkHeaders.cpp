// The translation unit that builds the tree's one precompiled header of the framework.
