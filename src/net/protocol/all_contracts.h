#pragma once

/// Every contract that the message table names. It is slow to compile, so only code that walks the
/// whole table includes it.

#include "net/protocol/account.h"
#include "net/protocol/activity.h"
#include "net/protocol/advert.h"
#include "net/protocol/battle.h"
#include "net/protocol/equipment.h"
#include "net/protocol/gm.h"
#include "net/protocol/hero.h"
#include "net/protocol/item.h"
#include "net/protocol/mail.h"
#include "net/protocol/payment.h"
#include "net/protocol/player.h"
#include "net/protocol/relique.h"
#include "net/protocol/reward_stage.h"
#include "net/protocol/router/router.h"
#include "net/protocol/session.h"
#include "net/protocol/shop.h"
#include "net/protocol/soldier.h"
#include "net/protocol/task.h"
#include "net/protocol/update.h"
#include "net/protocol/zone.h"
