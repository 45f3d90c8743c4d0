// Gives the target a source before its folder has any.
