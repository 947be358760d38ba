// Resource ids of the installer's icon and picture, shared by the .rc file.
#pragma once

#define kInstallerIconId 1
#define kWelderBitmapId 2
