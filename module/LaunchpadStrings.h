// The numbers of the two string resources that the host's Launchpad reads
// from a module file, loaded as data, for its Modules tab: the description
// in the tab's info pane and the category the module is listed under.  The
// resource script and the hosts include them from here; plain #defines,
// because the resource compiler reads this file too.
#pragma once

#define IDS_MODULE_DESCRIPTION 1000
#define IDS_MODULE_CATEGORY 1001
