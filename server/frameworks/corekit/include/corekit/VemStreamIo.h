// Set-up and release of the process-wide stream layer.
#pragma once

// -1 when already done; otherwise raises the number of streams the run time
// allows (2048, failing that 1024) and returns the limit it allows afterwards.
int vemora_streamioInit();
void vemora_streamioFree();
