#pragma once

namespace kol::test
{

/** Makes X protocol errors harmless for the test process. A plug-in leaves X error handling to
    its host, and without a handler the first error (a window-manager atom missing under a bare
    virtual display) ends the process. Call before the first window opens. */
void tolerateXErrors();

} // namespace kol::test
