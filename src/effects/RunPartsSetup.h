#pragma once
// Puts the skills, the weather, the bomb and the effects into the run (Services). It lives above
// all four, which know the run only. The app calls it once at start-up, before the run scene is
// built; tools and tests that want the full run too.
void InstallRunParts();
