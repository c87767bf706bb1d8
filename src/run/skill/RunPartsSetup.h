#pragma once
// Puts the skills, the weather, the bomb and the effects into the run (RunParts). The app calls
// it once at start-up, before the run scene is built; tools and tests that want the full run too.
void InstallRunParts();
